#pragma once

#include <QString>

class Database;
class SeatLink;
class SettingsStore;

// The three texts of the main window that the seats show: the caption of the seat window (客户标题), the
// café notice (客户公告) and the café name of the prize pop-up (网吧名字).
struct NoticeTexts
{
    QString windowTitle;
    QString cafeNotice;
    QString cafeName;
};

// The texts as stored (khbt, khgg, khwb, each with its default): what the edits show after the start-up.
NoticeTexts StoredNoticeTexts(const SettingsStore& settings);

// PushClientNotice, the button 设置公告: saves the three texts and sends them at once to every seat that
// is online. A seat whose connection has gone meanwhile simply misses them. A text that cannot be stored is
// reported like every failed write of the settings store, through its write-failed notice (the settings
// page's warning in the program); the seats still get the texts. Window thread only.
class NoticePush final
{
public:
    NoticePush(Database& database, const SettingsStore& settings, SeatLink& seats);

    // Stores khbt, khgg and khwb in this order, then sends MsgWindowTitle, MsgCafeNotice and MsgCafeName to
    // the `CID` of each online seat. Returns the number of online seats it sent to.
    int PushClientNotice(const NoticeTexts& texts);

private:
    Database& m_database;
    const SettingsStore& m_settings;
    SeatLink& m_seats;
};
