#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDialog>
#include <QList>
#include <QMessageBox>

#include "counter/core/seatlist/SeatList.h"

class Database;
class QTimer;

namespace Ui {
class SeatRemarkWindow;
}

// What the remark window reads of the seat list, and how it refreshes it.
struct SeatRemarkSource
{
    std::function<std::optional<SeatListRow>()> currentSeat; // the list's current row, if any
    std::function<QList<SeatListRow>()> listedSeats;         // every row, in list order
    std::function<void()> refreshList;                       // RefreshSeatList keeping the sort
};

// SeatRemarkWindow: a seat's remark typed by hand or made by a scheme from its IP or host name, for the
// seat list's current row or for every listed seat at once. Not modal, owned by the main window; it follows
// the list's current row while it is open. The seat a save acts on is the one loaded last, never whatever
// row sits at that place of the list by then. Window thread only.
class SeatRemarkWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeatRemarkWindow)

public:
    // A message box owned by the window; tests replace it. Returns the button pressed.
    using MessageBoxSeam = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons)>;

    // Sets the button icons and loads the list's current row.
    SeatRemarkWindow(Database& database, SeatRemarkSource source, QWidget* owner = nullptr);
    ~SeatRemarkWindow() override;

    void SetMessageBox(MessageBoxSeam showMessage);

    // Takes the list's current row: caption, enabled state and the edit as the checked scheme gives it. A
    // remark being typed for the same seat is kept: a refresh of the list (a seat connects, leaves or says
    // hello) must not throw it away; only another seat, or an edit nobody typed in, is filled again.
    void LoadRemarkWindow();
    // 确定(&D): stores the edit's text as the loaded seat's remark (only closes without a seat).
    void SaveSeatRemark();
    // 应用到所有: the checked scheme for every listed seat, after asking.
    void ApplyRemarkScheme();
    // The radio buttons' click handlers.
    void OnLastIpSegmentClick();
    void OnHostNameDigitsClick();
    void OnCustomRemarkClick();

    // The seat the window shows, as it was loaded.
    const std::optional<SeatListRow>& LoadedSeat() const { return m_seat; }

private:
    void ShowStatus(const QString& text);
    void FocusEditEnd();

    std::unique_ptr<Ui::SeatRemarkWindow> m_ui;
    Database& m_database;
    SeatRemarkSource m_source;
    MessageBoxSeam m_showMessage;
    QTimer* m_statusTimer = nullptr; // 时钟1: hides 标签1
    std::optional<SeatListRow> m_seat;
};
