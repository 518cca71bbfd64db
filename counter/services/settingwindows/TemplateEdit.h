#pragma once

#include <utility>

#include <QList>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A placeholder label of a template edit: inserts the placeholder at the caret (in place of a selection,
// undoable) when the template lacks it, else removes every occurrence; then focuses the edit.
void TogglePlaceholder(QLineEdit& edit, const QString& placeholder);

// The template row of an announcement's settings window: the label "语音播报模板:", the edit 呼叫模板, the
// preview button 设置预听按钮6 (22 x 22, an icon) and below the edit one label per placeholder, each
// toggling its placeholder in the template (`labels`: caption and placeholder, "{机器名}" and "{jqm}").
struct TemplateRow
{
    QLineEdit* edit = nullptr;
    QPushButton* preview = nullptr;
};
TemplateRow
AddTemplateRow(QGridLayout& grid, int row, QWidget* parent, const QList<std::pair<QString, QString>>& labels);
