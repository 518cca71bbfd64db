#pragma once

#include <functional>

#include <QMessageBox>
#include <QString>

class Clock;
class Database;
class PrinterUnit;
class SeatLink;
class SettingsStore;
class SoundPlayer;
class WindowEvents;
struct CounterState;

// What the lottery page works with; main fills it and keeps every part alive longer than the page's
// controllers. The functions stand for the speech service, the café name box and the status bar.
struct DrawServices
{
    Database& database;
    SettingsStore& settings;
    const Clock& clock;
    CounterState& state;
    SeatLink& seats;
    WindowEvents& events;
    SoundPlayer& drawSounds; // the roll's background and the win sound, on a channel of their own
    PrinterUnit& printer;    // the award voucher
    std::function<void(const QString& text)> speak; // once, no prompt sound
    std::function<void()> duckSongs;
    std::function<void()> restoreSongs;
    std::function<QString()> cafeName;  // 网吧名字
    std::function<QString()> staffName; // part 2 of the status bar
    // A message box (caption "信息："); returns the button pressed.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString&, QMessageBox::StandardButtons)>
        showMessage;
    std::function<void()> showDbError;
};
