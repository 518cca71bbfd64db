/*
 * Gives the broadcast tests a full set of collaborators. The lists run over a real test database,
 * with the real announcement sequence and speech output. The players, local engine, speech
 * service, window events, dialogs and file manager are fakes. The constructor writes the prompt
 * sounds and a sound file into a temporary program folder and points the controls at them. The
 * fakes share one log, so a test can count steps such as "sound play close.mp3". Insert lets tests
 * store rows directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QStringList>
#include <QTreeWidget>
#include <QUrl>

#include "counter/services/broadcasts/BroadcastLists.h"
#include "counter/services/broadcasts/BroadcastStore.h"
#include "counter/services/speech/AnnouncementSequence.h"
#include "counter/services/speech/NetworkSpeechEngine.h"
#include "counter/services/speech/SpeechOutput.h"
#include "platform/widgets/ShowFileInFolder.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

// The desktop's file manager, recording what it is asked to show.
class RecordingFolderShell final : public FolderShell
{
public:
    // Both calls record the URL and report success, so callers always take their success path.
    bool ShowItems(const QUrl& file) override
    {
        shown.append(file);
        return true;
    }
    bool OpenFolder(const QUrl& folder) override
    {
        opened.append(folder);
        return true;
    }

    QList<QUrl> shown;
    QList<QUrl> opened;
};

// The message boxes the staff would see, answered from a queue (OK when it runs dry).
struct RecordedDialogs
{
    QStringList messages;
    QList<QMessageBox::Icon> icons;
    QList<QMessageBox::StandardButton> answers;
    int dbErrors = 0;
    QList<QMenu*> popups;
    QStringList chosenFiles;
    QString chosenFolder;
    QStringList fileDialogTitles;
    QStringList yesNoTexts;            // the two button texts of each Yes/No question
    std::function<void()> whileAsking; // runs while a message box is open, as window events would

    // Builds the callbacks BroadcastLists uses in place of real dialogs. Each lambda captures
    // this, so these RecordedDialogs must outlive the lists that hold the callbacks.
    DialogSeams Seams()
    {
        DialogSeams seams;
        seams.messageBox = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
            messages.append(text);
            icons.append(icon);
            if (whileAsking)
                whileAsking();
            if (!answers.isEmpty())
                return answers.takeFirst();
            // With the queue empty: Ok when the box offers it, otherwise Yes.
            return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes;
        };
        seams.askYesNo = [this](QMessageBox::Icon icon, const QString& text, const QString& yes, const QString& no) {
            messages.append(text);
            icons.append(icon);
            // Records the pair as one string: the yes text, a slash, then the no text.
            yesNoTexts.append(yes + u'/' + no);
            // Unlike messageBox, this path does not run whileAsking.
            return answers.isEmpty() ? QMessageBox::Yes : answers.takeFirst();
        };
        seams.showDbError = [this] { ++dbErrors; };
        seams.popup = [this](QMenu& menu, const QPoint&) { popups.append(&menu); };
        seams.chooseFiles = [this](const QString& title, bool) {
            fileDialogTitles.append(title);
            return chosenFiles;
        };
        seams.chooseFolder = [this] { return chosenFolder; };
        return seams;
    }
};

// Broadcast lists over a real database, with the real announcement sequence and speech output on fake
// players and a fake local engine; the clock stands at 08:30:00.
class BroadcastFixture : public ::testing::Test
{
protected:
    // The body runs after every member is built, so the cache folder and prompt sound paths are
    // set on m_controls after m_speech and m_lists already refer to it, and InitSpeechEngines runs
    // only once the cache folder exists.
    BroadcastFixture()
    {
        m_controls.cacheFolder = m_folder.FilePath(QStringLiteral("msc"));
        QDir().mkpath(m_controls.cacheFolder);
        for (const PromptRow row : {PromptRow::Timed, PromptRow::Common}) {
            const QString name =
                row == PromptRow::Timed ? QStringLiteral("定时提示音.mp3") : QStringLiteral("常用提示音.mp3");
            // Each prompt is a small file, so the fake player, which checks only that the path is
            // a file, can open it.
            m_folder.WriteFile(QStringLiteral("data/") + name, "ID3");
            m_controls.RowOf(row).sound = m_folder.FilePath(QStringLiteral("data/") + name);
        }
        m_folder.WriteFile(QStringLiteral("sounds/close.mp3"), "ID3");
        m_soundFile = m_folder.FilePath(QStringLiteral("sounds/close.mp3"));
        m_speech.InitSpeechEngines("5ec7e7ab");
        m_timed.setObjectName(QStringLiteral("定时列表"));
        m_common.setObjectName(QStringLiteral("常用列表"));
        // The destructor puts back nullptr so that no later test reaches this fixture's shell
        // after it is destroyed.
        ReplaceFolderShell(&m_shell);
    }
    ~BroadcastFixture() override { ReplaceFolderShell(nullptr); }

    // An empty url stores a text row; otherwise the text becomes the remark of a text-with-sound
    // row. The time defaults to null for common rows. Returns the new row's id.
    int Insert(AnnouncementKind kind, const QString& text, const QTime& time = {}, const QString& url = {})
    {
        BroadcastDraft draft;
        draft.time = time;
        if (url.isEmpty()) {
            draft.text = text;
        } else {
            draft.content = AnnouncementContent::TextWithSound;
            draft.remark = text;
            draft.path = url;
        }
        EXPECT_TRUE(BroadcastStore::Insert(*m_db, kind, draft));
        return static_cast<int>(m_db->LastInsertId());
    }

    // How often the log shows `entry`.
    qsizetype Count(const QString& entry) const { return m_log.count(entry); }

    // Members are built in declaration order, so every reference passed below refers to a member
    // declared above it: m_log before the fakes, the engines and players before m_speech and
    // m_sequence, and m_dialogs and both tree widgets before m_lists.
    TempProgramFolder m_folder;
    TestDatabase m_db;
    QStringList m_log;
    FakeControls m_controls;
    FakeLocalEngine m_local{m_log};
    ScriptedSpeechService m_service;
    FakeWindowEvents m_events;
    NetworkSpeechEngine m_network{m_service, m_events};
    FakeSoundPlayer m_player{m_log};
    FakeSoundPlayer m_preview{m_log};
    FakeSongPlayer m_songs{m_log};
    FakeClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(8, 30, 0))};
    SpeechOutput m_speech{m_controls, &m_local, m_network, m_player, m_clock, m_events};
    AnnouncementSequence m_sequence{m_controls, m_speech, m_songs, m_player, m_events};
    RecordingFolderShell m_shell;
    RecordedDialogs m_dialogs;
    QString m_soundFile;
    QTreeWidget m_timed;
    QTreeWidget m_common;
    // Declared last, so it is destroyed first, before the widgets, players, dialogs and database
    // it refers to.
    BroadcastLists m_lists{m_db.Db(), m_timed, m_common, m_sequence, m_controls, m_preview, m_dialogs.Seams(), nullptr};
};
