/*
 * Exercises MainWindowFrame on a bare 620 × 522 QWidget holding a tab widget from y 110 to 498,
 * whose only page carries a disabled text box and a label. The fixture skins the tabs through
 * ApplyMainSkin with a folder that does not exist, so its tests run without skin pictures; the
 * last test instead copies the installed skin files into a temporary program folder. Each test
 * builds the frame on a MainSkin and PageNavigator and calls Attach first. It then drives the
 * window with messages, resizes, mouse events or repaints and reads the skin's tab and caption
 * button states back.
 */
#include "seat/app/skin/MainWindowFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "seat/app/pages/PageNavigator.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"
#include "seat/app/skin/SkinColours.h"
#include "seat/app/skin/WindowSkin.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "seat/winapi/gdi/GdiDc.h"
#include "tests/seat/app/RecordingLink.h"
#include "tests/support/TempProgramFolder.h"

namespace {

class MainWindowFrameTest : public ::testing::Test
{
protected:
    MainWindowFrameTest()
    {
        InitGdiPlusClasses();
        window.resize(620, 522);
        auto* tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("选择夹1"));
        // The tab widget spans y 110 to 498, leaving a picture band above it and a status band
        // from 498 to the bottom at 522; the press test relies on (400, 60) and (300, 510) lying
        // in those bands.
        tabs->setGeometry(0, 110, 620, 388);
        page = new QWidget;
        notice = new QPlainTextEdit(page);
        notice->setGeometry(467, 28, 148, 139);
        // Disabled so that a press on it is one of the cases Qt hands up to the window.
        notice->setEnabled(false);
        heading = new QLabel(QStringLiteral("网吧通知"), page);
        heading->setGeometry(463, 1, 156, 24);
        tabs->addTab(page, QStringLiteral("呼叫"));
        // A folder that does not exist leaves the skin without pictures, so the caption buttons
        // get no size.
        ApplyMainSkin(skin, QStringLiteral("/nonexistent"), tabs);
        window.show();
    }

    // Reads the first three nav tabs, so it assumes ApplyMainSkin made at least three.
    std::vector<ItemState> TabStates() const
    {
        return {skin.navTabs[0].state, skin.navTabs[1].state, skin.navTabs[2].state};
    }

    // Members are built in declaration order: songs and shop take link, and navigator takes all
    // three, so each must stay declared after what it is built from.
    RecordingLink link;
    SongPage songs{link};
    ShopPage shop{link, QString()};
    PageNavigator navigator{link, songs, shop};
    MainSkin skin;
    // The window owns the tab widget and, through it, page, notice and heading; the raw pointers
    // below do not own them.
    QWidget window;
    QPlainTextEdit* notice = nullptr;
    QLabel* heading = nullptr;
    QWidget* page = nullptr;
};

// Wm::User + 5 with 0 or 4 leaves the navigator on page 1, while 2 switches to page 2 and moves
// Down from the first tab to the second: page p lights tab p − 1.
TEST_F(MainWindowFrameTest, AHandedOverPageIsSelectedOnlyWhenItIsAPage)
{
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Down, ItemState::Normal, ItemState::Normal}));
    for (const WParam page : {WParam(0), WParam(4)}) {
        SendMessage(&window, Wm::User + 5, page, 0);
        EXPECT_EQ(navigator.CurrentPage(), 1) << page;
    }
    SendMessage(&window, Wm::User + 5, 2, 0);
    EXPECT_EQ(navigator.CurrentPage(), 2);
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Normal, ItemState::Down, ItemState::Normal}));
}

TEST_F(MainWindowFrameTest, TheCaptionButtonsFollowTheWindowsWidth)
{
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    // Without skin pictures the buttons have no size but still their places.
    EXPECT_EQ(skin.mainCaptionButtons[0].box.X, 581);
    window.resize(700, 522);
    // After the resize, 661 is 700 − 39, and button 2 stays 54 left of button 0 (607), so the
    // buttons are laid out again from the right edge.
    EXPECT_EQ(skin.mainCaptionButtons[0].box.X, 661);
    EXPECT_EQ(skin.mainCaptionButtons[2].box.X, 607);
}

TEST_F(MainWindowFrameTest, PaintingAndHoveringGiveBackEveryDeviceContext)
{
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    // The baseline is taken after a first repaint so that contexts held since set-up are not
    // counted as leaks.
    const int32_t before = LiveDeviceContexts();
    // Each move crosses the second tab's edge, so each one repaints at once besides the paint event.
    for (int i = 0; i < 1000; ++i) {
        const QPoint at = i % 2 == 0 ? QPoint(120, 60) : QPoint(300, 60);
        QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&window, &move);
        // (120, 60) is over the second tab and (300, 60) over none, so the state alternates Hover
        // and Normal; checking it each round proves every move crossed the edge.
        ASSERT_EQ(skin.navTabs[1].state, i % 2 == 0 ? ItemState::Hover : ItemState::Normal) << i;
        window.repaint();
    }
    // Equal counts after 1000 crossings and repaints mean each paint released every context it
    // took.
    EXPECT_EQ(LiveDeviceContexts(), before);
}

TEST_F(MainWindowFrameTest, OnlyPressesOnTheWindowsOwnSurfaceMoveIt)
{
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    int moves = 0;
    // Stands in for the real window move: it counts calls and checks that it is handed the
    // attached window.
    frame.SetWindowMover([&](QWidget* moved) {
        EXPECT_EQ(moved, &window);
        ++moves;
    });
    // Qt hands a press on a disabled control, a label or a page's background up to the window.
    struct Case
    {
        QWidget* target;
        QPoint at;
        int moves;
    };
    const Case cases[] = {
        {notice, QPoint(20, 20), 0},
        {heading, QPoint(10, 10), 0},
        {page, QPoint(100, 100), 0},
        {&window, QPoint(400, 60), 1},  // the picture band
        {&window, QPoint(300, 510), 1}, // the status band
    };
    for (const Case& c : cases) {
        moves = 0;
        QTest::mousePress(c.target, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(c.target, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(moves, c.moves) << c.target->metaObject()->className() << " " << c.at.x() << "," << c.at.y();
    }
    // No case lands on a tab, so the first tab is still the selected one.
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Down, ItemState::Normal, ItemState::Normal}));
}

// Uses the installed skin files so that the caption buttons have pictures and a size, unlike the
// fixture's tests.
TEST(MainWindowFrameSkinButtonTest, TheSkinButtonsDialogOpensInTheSkinFolder)
{
    InitGdiPlusClasses();
    TempProgramFolder folder;
    QDir().mkpath(folder.FilePath(QStringLiteral("skin")));
    const QDir installed(SourceDir() + QStringLiteral("/data/seat/skin"));
    for (const QString& name : installed.entryList(QDir::Files))
        QFile::copy(installed.filePath(name), folder.FilePath(QStringLiteral("skin/") + name));
    // A plain near-white picture in the skin folder is the file the dialog will pick; its colour
    // is read back as the new background.
    QImage light(20, 20, QImage::Format_RGB32);
    light.fill(QColor(250, 250, 250));
    const QString chosen = folder.FilePath(QStringLiteral("skin/light.png"));
    ASSERT_TRUE(light.save(chosen));

    RecordingLink link;
    SongPage songs{link};
    ShopPage shop{link, QString()};
    PageNavigator navigator{link, songs, shop};
    MainSkin skin;
    QWidget window;
    window.resize(620, 522);
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("选择夹1"));
    tabs->setGeometry(0, 110, 620, 388);
    ApplyMainSkin(skin, folder.Path(), tabs);
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    window.show();
    // With pictures, button 2 sits at 527 (620 − 93) and has a width, so the click at 527 + 13
    // lands inside it.
    ASSERT_EQ(skin.mainCaptionButtons[2].box.X, 527);
    ASSERT_GT(skin.mainCaptionButtons[2].box.Width, 0);

    QString openedIn;
    // The click opens a modal file dialog whose event loop holds mouseClick; this zero-delay timer
    // runs inside that loop, records the dialog's folder, picks the picture and accepts. ASSERT_NE
    // here leaves only the lambda.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("通用对话框1"));
        openedIn = QDir(dialog->directory()).canonicalPath();
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(527 + 13, 10));
    // Both sides are canonical paths, so links or separators in the temporary folder cannot make
    // them differ.
    EXPECT_EQ(openedIn, QDir(folder.FilePath(QStringLiteral("skin"))).canonicalPath());
    // The picture chosen there is the new background.
    EXPECT_EQ(skin.background.colour, Rgb(250, 250, 250));
}

} // namespace
