#include "counter/services/settingwindows/TemplateEdit.h"

#include <QLineEdit>

void TogglePlaceholder(QLineEdit& edit, const QString& placeholder)
{
    if (edit.text().contains(placeholder))
        edit.setText(QString(edit.text()).remove(placeholder));
    else
        edit.insert(placeholder);
    edit.setFocus();
}
