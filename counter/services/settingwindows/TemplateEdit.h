#pragma once

#include <QString>

class QLineEdit;

// A placeholder label of a template edit: inserts the placeholder at the caret (in place of a selection,
// undoable) when the template lacks it, else removes every occurrence; then focuses the edit.
void TogglePlaceholder(QLineEdit& edit, const QString& placeholder);
