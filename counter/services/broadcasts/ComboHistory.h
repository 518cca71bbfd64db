#pragma once

class QComboBox;

// Appends the combo's current text to its items unless an item has exactly that text (letter case
// counts). The items live as long as the program runs; there is no limit.
void AddToComboHistory(QComboBox& combo);
