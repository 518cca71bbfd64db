/*
 * Tests SeatRemarkWindow. Each window is built by Open from a SeatRemarkSource whose callbacks
 * read the fixture's rows and current index and count list refreshes, and a stubbed message box
 * records each box and returns a chosen answer. The tests cover the title and remark of the
 * current seat and the three schemes. Scheme 1 fills the last address octet, and scheme 2 fills
 * "01" for PC-01 and nothing for BAR. They also cover saving, keeping typed text across refreshes,
 * and failed saves. They check batch schemes with confirm, cancel and a failure summary, and that
 * UpdateSeatNote binds the remark as a value.
 */
#include "counter/core/seatlist/SeatRemarkWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "counter/core/seatlist/SeatRemarks.h"
#include "platform/iconbutton/IconButtons.h"
#include "tests/counter/support/SeatListFixture.h"
#include "tests/support/FindChild.h"

namespace {

// One recorded call to the message-box stub: its icon and text.
struct AskedBox
{
    QMessageBox::Icon icon;
    QString text;
};

class SeatRemarkWindowTest : public ::testing::Test, protected SeatListFixture
{
protected:
    void SetUp() override
    {
        // Three seats with remarks a, b and c. The inserted ids are kept so that later checks read
        // the note column of exactly one row.
        for (const StoredSeat& stored : {StoredSeat{"PC-01", "a", "10.0.0.57", ""},
                                         StoredSeat{"PC-02", "b", "10.0.0.58", ""},
                                         StoredSeat{"BAR", "c", "10.0.0.59", ""}}) {
            SeatListRow row;
            row.id = InsertSeat(*database, stored);
            row.name = stored.nam;
            row.note = stored.note;
            row.ip = stored.ip;
            rows.append(row);
        }
    }

    std::unique_ptr<SeatRemarkWindow> Open()
    {
        SeatRemarkSource source;
        // A negative current index stands for no selected row and yields nullopt.
        source.currentSeat = [this]() -> std::optional<SeatListRow> {
            if (current < 0)
                return std::nullopt;
            return rows[current];
        };
        source.listedSeats = [this] { return rows; };
        // Counts refreshList calls. A successful save or batch calls it once, and a failed or
        // cancelled one does not call it.
        source.refreshList = [this] { ++refreshes; };
        auto window = std::make_unique<SeatRemarkWindow>(*database, std::move(source));
        // Replaces the modal box so that no dialog blocks. Every box is appended to boxes, and the
        // fixture's answer is returned, which lets a test cancel.
        window->SetMessageBox([this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons) {
            boxes.append({icon, text});
            return answer;
        });
        return window;
    }

    QList<SeatListRow> rows;
    int current = 0;
    int refreshes = 0;
    QList<AskedBox> boxes;
    // Ok by default, so batch confirmations go ahead unless a test sets Cancel.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

TEST_F(SeatRemarkWindowTest, OpensOnTheCurrentSeatWithItsRemark)
{
    // The database still holds PC-01, so the title PC-07 shows that the window reads the row
    // handed over by currentSeat.
    rows[0].name = "PC-07";
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), "PC-07-设置备注");
    EXPECT_TRUE(FindChild<QRadioButton>(*window, "单选框3")->isChecked());
    EXPECT_TRUE(FindChild<QPushButton>(*window, "按钮1")->isHidden());
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框1")->text(), "a");
    EXPECT_EQ(window->size(), QSize(324, 221));
    EXPECT_TRUE(IsIconButtonAttached(FindChild<QPushButton>(*window, "按钮确定")));
    EXPECT_FALSE(FindChild<QPushButton>(*window, "按钮取消")->icon().isNull());
}

TEST_F(SeatRemarkWindowTest, SchemesFillTheEditAndPlaceTheApplyButton)
{
    auto window = Open();
    auto* apply = FindChild<QPushButton>(*window, "按钮1");
    FindChild<QRadioButton>(*window, "单选框1")->click();
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框1")->text(), "57");
    EXPECT_FALSE(apply->isHidden());
    // The apply button moves next to the chosen scheme: y 9 beside scheme 1 and y 41 beside scheme
    // 2. It is hidden again for scheme 3.
    EXPECT_EQ(apply->y(), 9);
    FindChild<QRadioButton>(*window, "单选框2")->click();
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框1")->text(), "01");
    EXPECT_EQ(apply->y(), 41);
    FindChild<QRadioButton>(*window, "单选框3")->click();
    EXPECT_TRUE(apply->isHidden());
}

TEST_F(SeatRemarkWindowTest, FollowsTheListAndSavesTheLoadedSeat)
{
    auto window = Open();
    current = 1;
    // A new current index takes effect only when LoadRemarkWindow is called again.
    window->LoadRemarkWindow();
    EXPECT_EQ(window->windowTitle(), "PC-02-设置备注");
    FindChild<QLineEdit>(*window, "编辑框1")->setText("B2");
    FindChild<QPushButton>(*window, "按钮确定")->click();
    EXPECT_EQ(ColumnOf(*database, "computer", rows[1].id, "note"), "B2");
    // Only the loaded seat's row changes; seat a keeps its note.
    EXPECT_EQ(ColumnOf(*database, "computer", rows[0].id, "note"), "a");
    EXPECT_EQ(FindChild<QLabel>(*window, "标签1")->text(), "修改成功");
    EXPECT_FALSE(FindChild<QLabel>(*window, "标签1")->isHidden());
    EXPECT_EQ(refreshes, 1);
    auto* timer = window->findChild<QTimer*>("时钟1");
    EXPECT_TRUE(timer->isActive());
    // After success the status label is shown, and timer 时钟1 runs with a 3000 ms interval.
    EXPECT_EQ(timer->interval(), 3000);
}

TEST_F(SeatRemarkWindowTest, RefreshesKeepARemarkBeingTyped)
{
    auto window = Open();
    auto* edit = FindChild<QLineEdit>(*window, "编辑框1");
    // Nothing typed: a refresh shows what the list now holds.
    rows[0].note = "a1";
    window->LoadRemarkWindow();
    EXPECT_EQ(edit->text(), "a1");

    QTest::keyClicks(edit, "23");
    rows[0].note = "z";
    rows[0].name = "PC-01 new";
    window->LoadRemarkWindow(); // the list refreshed, the same seat still chosen
    // Text typed since the last load survives a refresh of the same seat, while the title still
    // follows the new name.
    EXPECT_EQ(edit->text(), "a123");
    EXPECT_EQ(window->windowTitle(), "PC-01 new-设置备注");

    // The typed remark is stored for that seat; afterwards a refresh fills the edit again.
    FindChild<QPushButton>(*window, "按钮确定")->click();
    EXPECT_EQ(ColumnOf(*database, "computer", rows[0].id, "note"), "a123");
    rows[0].note = "a123";
    QTest::keyClicks(edit, "4");
    current = 1; // another seat chosen: its remark replaces the typing
    window->LoadRemarkWindow();
    EXPECT_EQ(edit->text(), "b");
    rows[1].note = "b9";
    window->LoadRemarkWindow();
    EXPECT_EQ(edit->text(), "b9");
}

TEST_F(SeatRemarkWindowTest, SavingADeletedSeatFails)
{
    auto window = Open();
    // The row is deleted under the open window, so the update matches nothing. The window then
    // shows 修改失败 and skips the refresh.
    ASSERT_TRUE(database->Execute("DELETE FROM computer where ip='10.0.0.57'"));
    FindChild<QPushButton>(*window, "按钮确定")->click();
    EXPECT_EQ(FindChild<QLabel>(*window, "标签1")->text(), "修改失败");
    EXPECT_EQ(refreshes, 0);
}

TEST_F(SeatRemarkWindowTest, WithoutACurrentRowConfirmOnlyCloses)
{
    // Set before Open, so the window is built with no seat. The schemes and the edit are disabled,
    // and confirm only hides the window.
    current = -1;
    auto window = Open();
    window->show();
    EXPECT_FALSE(FindChild<QRadioButton>(*window, "单选框1")->isEnabled());
    EXPECT_FALSE(FindChild<QLineEdit>(*window, "编辑框1")->isEnabled());
    FindChild<QPushButton>(*window, "按钮确定")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(SeatRemarkWindowTest, SchemeTwoOverEveryListedSeat)
{
    auto window = Open();
    FindChild<QRadioButton>(*window, "单选框2")->click();
    FindChild<QPushButton>(*window, "按钮1")->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].text, "您确定要把列表中3台机器以此方案修改备注名?");
    EXPECT_EQ(ColumnOf(*database, "computer", rows[0].id, "note"), "01");
    EXPECT_EQ(ColumnOf(*database, "computer", rows[1].id, "note"), "02");
    // BAR yields an empty scheme-2 remark, which is written as such.
    EXPECT_EQ(ColumnOf(*database, "computer", rows[2].id, "note"), "");
    EXPECT_EQ(FindChild<QLabel>(*window, "标签1")->text(), "修改完毕!");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SeatRemarkWindowTest, CancelledSchemeChangesNothing)
{
    // The confirmation returns Cancel, so no seat is written and no refresh follows.
    answer = QMessageBox::Cancel;
    auto window = Open();
    FindChild<QRadioButton>(*window, "单选框1")->click();
    FindChild<QPushButton>(*window, "按钮1")->click();
    EXPECT_EQ(ColumnOf(*database, "computer", rows[0].id, "note"), "a");
    EXPECT_EQ(refreshes, 0);
}

TEST_F(SeatRemarkWindowTest, FailedSeatsAreSummed)
{
    auto window = Open();
    ASSERT_TRUE(database->Execute("DELETE FROM computer where ip='10.0.0.58'"));
    FindChild<QRadioButton>(*window, "单选框1")->click();
    FindChild<QPushButton>(*window, "按钮1")->click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].icon, QMessageBox::Information);
    // The seat deleted before the batch fails alone. The second box sums 3 seats, 2 saved and 1
    // failed, and the seats after it are still written.
    EXPECT_EQ(boxes[1].text, "修改完毕!总共3台,备注成功2台,失败1台!");
    EXPECT_EQ(ColumnOf(*database, "computer", rows[2].id, "note"), "59");
}

TEST(SeatRemarksTest, UpdateSeatNoteTakesTheRemarkAsAValue)
{
    TempProgramFolder folder;
    TestDatabase database;
    const int id = InsertSeat(*database, {"PC-01", "", "10.0.0.1", ""});
    // The quote and SQL text come back unchanged, which shows that the remark is bound as a value.
    // An unknown address matches no row and gives false.
    const QString remark = "x' where 1=1; --";
    EXPECT_TRUE(UpdateSeatNote(*database, remark, "10.0.0.1"));
    EXPECT_EQ(ColumnOf(*database, "computer", id, "note"), remark);
    EXPECT_FALSE(UpdateSeatNote(*database, "9", "10.0.0.99"));
}

} // namespace
