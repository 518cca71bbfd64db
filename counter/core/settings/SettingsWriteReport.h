#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
struct SettingKey;

// Tells the staff that a setting could not be stored (server.ini not writable, disk full): a warning box
// that does not wait for an answer, so that a slider being dragged or an exit under way is not held up,
// and one box at a time however many writes fail meanwhile. Each failure also goes to the program's log,
// with the key's name but never its value. Window thread only.
class SettingsWriteReport final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsWriteReport)

public:
    // `owner` may be null; the box then has no owner.
    explicit SettingsWriteReport(QWidget* owner, QObject* parent = nullptr);

    void Report(const SettingKey& key, const QString& filePath);

    // The text of the box for the settings file at `filePath`.
    static QString Text(const QString& filePath);
    // The box while it is shown; null otherwise.
    QMessageBox* ShownBox() const { return m_box.data(); }

private:
    QPointer<QWidget> m_owner;
    QPointer<QMessageBox> m_box;
};
