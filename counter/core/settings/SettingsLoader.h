#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "counter/core/settings/SettingsPromptRows.h"

class SettingsStore;

// One announcement row of the settings page as the start-up shows it.
struct PromptRowSettings
{
    QString countText;    // the stored repeat count as a whole number ("0" when it has no leading digits)
    QString soundPath;    // the stored prompt sound, or the row's default when no such file exists
    bool promptOn = true; // play the prompt sound first
    bool popupOn = true;  // the pop-up switch; only for the rows that have one
};

// Everything the start-up puts into the settings page and into the switches of the other pages, read from
// server.ini and the quick-call list. Flags are on for exactly "1", word flags for exactly "真".
struct LoadedSettings
{
    bool localEngine = false;
    int localVoiceIndex = 0; // may lie beyond the voice list: no voice is selected then
    int networkVoiceIndex = 0;
    int speechSpeed = 10; // speed slider position 0..20
    QString cacheFolder;
    QString cacheSizeMb;
    std::array<PromptRowSettings, kPromptRowCount> rows; // in PromptRow order
    bool saleReceipt = true;
    bool shopReceipt = true;
    // The texts of the volume labels; each slider takes its label's leading number.
    QString announcementVolume;
    QString songVolume;
    QString duckingVolume;
    QString seatWindowTitle;
    QString cafeNotice;
    QString cafeName;
    bool showOfflineSeats = true;
    bool showRefusedSongs = false;
    bool showPlayedSongs = false;
    bool onlyRequestedSongs = false;
    bool autoPlayApproved = false;
    QStringList quickCallNames;
    bool autoLottery = true;
    bool printVoucher = true;
    // 编辑框4: the number saved at exit; it wins over the text that its filter button stores.
    QString minOnlineMinutes;
    QString drawStopText; // 抽奖停时: the stored seconds as a number; "0" means none stored
};

// Reads every value the start-up shows. The store must have its file path; prompt sounds are checked for
// existence here, and the quick-call names come from 常用人员.txt in the current folder.
LoadedSettings ReadLoadedSettings(const SettingsStore& store);

// The quick-call names: the non-empty lines of a GBK text file in file order (CR LF or LF); none when the
// file is missing or unreadable.
QStringList ReadQuickCallNames(const QString& path);

// The file of quick-call names in the current folder. Written by no part of the system: staff edit it.
QString QuickCallNamesPath();
