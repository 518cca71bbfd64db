/*
 * Logs each settings write that fails and shows at most one warning box at a time, without waiting
 * for an answer.
 */
#include "counter/core/settings/SettingsWriteReport.h"

#include <QDebug>
#include <QDir>
#include <QWidget>

#include "common/settings/SettingsStore.h"
#include "platform/widgets/MessageBox.h"

SettingsWriteReport::SettingsWriteReport(QWidget* owner, QObject* parent) : QObject(parent), m_owner(owner) {}

void SettingsWriteReport::Report(const SettingKey& key, const QString& filePath)
{
    qWarning().noquote() << "The setting" << key.name.toString() << "could not be stored in" << filePath;
    // m_box is a QPointer, and the box deletes itself on close. It therefore reads null again once
    // the box is dismissed, and the next failure opens a new box.
    if (m_box)
        return;
    m_box = NewMessageBox(m_owner, QMessageBox::Warning, Text(filePath));
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    m_box->setWindowModality(Qt::NonModal);
    m_box->show();
}

QString SettingsWriteReport::Text(const QString& filePath)
{
    return QStringLiteral("设置保存失败!无法写入%1,请检查程序文件夹是否可写、磁盘是否已满。")
        .arg(QDir::toNativeSeparators(filePath));
}
