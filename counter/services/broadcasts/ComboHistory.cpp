/*
 * Keeps an editable combo's drop-down as a history, adding its current text only when no item
 * matches exactly.
 */
#include "counter/services/broadcasts/ComboHistory.h"

#include <QComboBox>

void AddToComboHistory(QComboBox& combo)
{
    const QString text = combo.currentText();
    for (int index = 0; index < combo.count(); ++index) {
        if (combo.itemText(index) == text)
            return;
    }
    combo.addItem(text);
}
