/*
 * Builds one settings-grid row for an announcement template: a caption label, the template edit
 * and a 22-pixel preview button in columns 0 to 2 of `row`, then a row of flat tool buttons under
 * the edit, one per placeholder, each toggling its placeholder text. The caller gets back the edit
 * and the preview button and wires the preview itself.
 */
#include "counter/services/settingwindows/TemplateEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "counter/services/broadcasts/BroadcastIcons.h"

void TogglePlaceholder(QLineEdit& edit, const QString& placeholder)
{
    // The check is case-sensitive and removal takes every occurrence: with "{jqm}", "call {jqm}
    // now {jqm}" becomes "call  now ".
    if (edit.text().contains(placeholder))
        edit.setText(QString(edit.text()).remove(placeholder));
    else
        edit.insert(placeholder);
    edit.setFocus();
}

TemplateRow
AddTemplateRow(QGridLayout& grid, int row, QWidget* parent, const QList<std::pair<QString, QString>>& labels)
{
    TemplateRow parts;
    grid.addWidget(new QLabel(QStringLiteral("语音播报模板:"), parent), row, 0);
    parts.edit = new QLineEdit(parent);
    parts.edit->setObjectName(QStringLiteral("呼叫模板"));
    grid.addWidget(parts.edit, row, 1);
    parts.preview = new QPushButton(BroadcastIcon(BroadcastIconKind::Preview), QString(), parent);
    parts.preview->setObjectName(QStringLiteral("设置预听按钮6"));
    parts.preview->setFixedSize(22, 22);
    grid.addWidget(parts.preview, row, 2);
    auto* placeholders = new QHBoxLayout;
    QLineEdit* edit = parts.edit;
    for (const auto& [caption, placeholder] : labels) {
        auto* label = new QToolButton(parent);
        label->setObjectName(QStringLiteral("标签") + caption);
        label->setText(caption);
        label->setAutoRaise(true);
        // A click must leave the caret and the selection of the template where they are.
        label->setFocusPolicy(Qt::NoFocus);
        // The edit is the connection's context, so the connection ends with it; the placeholder is
        // captured by value and outlives `labels`.
        QObject::connect(
            label, &QToolButton::clicked, edit, [edit, placeholder] { TogglePlaceholder(*edit, placeholder); });
        placeholders->addWidget(label);
    }
    // The buttons span columns 1 and 2 of the next row, so the caller must leave row + 1 free.
    grid.addLayout(placeholders, row + 1, 1, 1, 2);
    return parts;
}
