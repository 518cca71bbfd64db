#pragma once

#include <QWidget>

#include "seat/app/pages/SeatWindowOptions.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class SongPage;
struct SongRow;

// Page 2 of the seat window: the song list, the greeting, the request button and the song notice. The
// controls carry their names (歌曲列表, 选择框1, 组合框1 ...); the rules are SongPage's.
class SongPageWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SongPageWidget)

public:
    SongPageWidget(SongPage& page, SeatMessageSink messages, QWidget* parent = nullptr);
    ~SongPageWidget() override;

private:
    void AppendSong(const SongRow& row);
    void SyncState();
    void ShowSongMenu(const QPoint& at);

    SongPage& m_page;
    SeatMessageSink m_messages;
    QTreeWidget* m_list = nullptr;
    QCheckBox* m_blessing = nullptr;
    QComboBox* m_phrases = nullptr;
    QPlainTextEdit* m_greeting = nullptr;
    QPushButton* m_request = nullptr;
    QPlainTextEdit* m_notice = nullptr;
    bool m_syncing = false;
};
