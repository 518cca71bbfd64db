#pragma once

#include <optional>

#include <QDialog>

#include "common/records/AnnouncementRecord.h"
#include "counter/services/broadcasts/DialogSeams.h"

class Database;
struct BroadcastDraft;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SoundPlayer;

// The broadcast editor: adds a timed or common broadcast, or changes the one it was opened on, as a text
// for the speech engine or a sound file with a remark. The id of the broadcast it changes is taken when
// the window opens, so a list whose selection moves meanwhile (the minute step selects due rows) never
// makes it write another row. Window thread only.
class BroadcastEditorWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BroadcastEditorWindow)

public:
    // `editId` is the broadcast to change; nothing adds a new one. `preview` is the window's own player
    // 媒体播放1, closed when the window goes.
    BroadcastEditorWindow(Database& database,
                          AnnouncementKind kind,
                          std::optional<int> editId,
                          SoundPlayer& preview,
                          DialogSeams seams,
                          QWidget* parent = nullptr);
    ~BroadcastEditorWindow() override;

    AnnouncementKind Kind() const { return m_kind; }

    // 按钮确定: validates, stores and closes; false (the window stays) on a refusal or a failed statement.
    bool SaveBroadcastMessage();
    // 按钮浏览: the chosen file, its base name as the remark, and 按钮预听 shown.
    void BrowseEditorSound();
    // 按钮预听: the sound file once from its start, without waiting.
    void PreviewEditorSound();
    // A placeholder label: its text in place of the selection of 编辑框文本, as an undoable edit.
    void InsertPlaceholder(const QString& placeholder);
    // A click on either radio button.
    void ApplyEditorContentMode();

signals:
    // A broadcast of the window's kind was stored.
    void Saved(AnnouncementKind kind);

private:
    void BuildWidgets();
    // Edit mode: the controls from the broadcast being changed, with its time for a timed one.
    void LoadTimedMsg();
    void LoadCommonMsg();
    // The text, or the remark and sound file; nothing when the row could not be read.
    std::optional<AnnouncementRecord> LoadContent();
    // The statements of the four modes: on success the list of the window's kind is refreshed (Saved); a
    // failure, an update that found no row among them, shows the database error box.
    bool InsertCommonMsg(const BroadcastDraft& draft);
    bool UpdateCommonMsg(const BroadcastDraft& draft);
    // Asks first about a time of 00:00; false without a write when the staff cancel.
    bool InsertTimedMsg(const BroadcastDraft& draft);
    bool UpdateTimedMsg(const BroadcastDraft& draft);
    bool Stored(bool stored);

    Database& m_database;
    AnnouncementKind m_kind;
    std::optional<int> m_editId;
    SoundPlayer& m_preview;
    DialogSeams m_seams;
    QRadioButton* m_textMode = nullptr;
    QRadioButton* m_soundMode = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_sound = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_listen = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
};
