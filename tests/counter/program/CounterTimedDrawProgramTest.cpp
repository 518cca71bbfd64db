#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QThread>
#include <QTime>
#include <QTimer>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/core/startup/CounterStartup.h"
#include "counter/services/draws/TimedDraws.h"
#include "platform/database/Database.h"
#include "platform/database/ProgramDatabase.h"
#include "tests/counter/program/ProgramTestSeams.h"
#include "tests/counter/support/LoopbackSeat.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

namespace {

// The counter as main builds it, started twice over one program folder within the minute of a timed draw.
class CounterTimedDrawProgramTest : public ::testing::Test
{
protected:
    CounterTimedDrawProgramTest()
    {
        // The whole test runs within the draw's minute: begun in its first half, which leaves three times what
        // the test takes on a busy two-core machine.
        while (QTime::currentTime().second() >= 30)
            QThread::msleep(100);
        const QTime now = QTime::currentTime();
        m_minute = QTime(now.hour(), now.minute());

        TestDatabase database;
        EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO gift_name (nam) VALUES ('一等奖')")));
        EXPECT_TRUE(database->Execute(
            QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES ('可乐',3,'瓶','tm-1',50,2)")));
        const int cola = static_cast<int>(database->LastInsertId());
        m_drawId = StoreNewTimedDraw(*database, m_minute, {{QStringLiteral("一等奖"), 1, 1, cola}}).value_or(0);
        // A seat an earlier run left online: it counts as a participant until the start-up marks it offline.
        EXPECT_TRUE(
            database->Execute(QStringLiteral("INSERT INTO computer (ip,note,nam,online,CID,tim) VALUES "
                                             "('10.0.0.9','9','PC-09',1,0,datetime('now','localtime','-1 hour'))")));
        m_settings.WriteSetting(Setting::Giftauto, QStringLiteral("1"));
        m_settings.WriteSetting(Setting::Giftzdb, QStringLiteral("0"));
    }

    void Start()
    {
        m_program = std::make_unique<CounterProgram>(m_folder.Path());
        StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-timed-draw-test-"));
        seams.showMessage = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        seams.runLogin = [this](Database&) { m_program->State().currentUserId = 1; };
        seams.endProcess = [this](int) { m_ended = true; };
        m_program->SetSeams(std::move(seams));
        m_ended = false;
        ASSERT_EQ(m_program->Run(), std::nullopt);
        m_program->Window().SchedulerTimer().stop();
    }

    // A seat comes online; the staff switch automatic drawing off and on again within the minute, which
    // tests the minute once more. True when that started a roll (ended 300 ms in by SIGTERM, with the
    // level it was drawing for).
    bool RollsWhenSwitchedOnAgain(QString* level)
    {
        LoopbackSeat seat(m_program->Startup().Seats().Port());
        EXPECT_TRUE(seat.IsValid());
        EXPECT_TRUE(seat.Next()); // the call buttons
        EXPECT_TRUE(seat.Send(MsgSeatHello, Gbk::Encode(QStringLiteral("PC-07"))));
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(seat.Next()) << "welcome frame " << frame;

        CounterMainWindow& window = m_program->Window();
        window.show();
        window.OnToolBarClick(5);
        auto* automatic = window.findChild<QCheckBox*>(QStringLiteral("选择自动抽奖"));
        EXPECT_TRUE(automatic->isChecked());
        bool rolled = false;
        QTimer::singleShot(300, &window, [&] {
            rolled = m_program->State().drawRunning;
            *level = window.findChild<QComboBox*>(QStringLiteral("抽奖奖项"))->currentText();
            if (rolled)
                ::kill(::getpid(), SIGTERM);
        });
        QTest::mouseClick(automatic, Qt::LeftButton); // off
        QTest::mouseClick(automatic, Qt::LeftButton); // on: returns when a roll it started has ended
        WaitUntil([] { return false; }, std::chrono::milliseconds(400));
        return rolled;
    }

    QString Ran() const
    {
        return SettingsStore(SettingsStore::FilePathIn(m_folder.Path())).ReadSetting(Setting::Giftran);
    }

    TempProgramFolder m_folder;
    SettingsStore m_settings{SettingsStore::FilePathIn(m_folder.Path())};
    QTime m_minute;
    int m_drawId = 0;
    std::unique_ptr<CounterProgram> m_program;
    bool m_ended = false;
};

TEST_F(CounterTimedDrawProgramTest, ADrawDueInTheStartMinuteRunsWithItsLevelsAndOnlyOnce)
{
    ASSERT_NE(m_drawId, 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    // Tested once the levels were loaded, and by then the seat left online was marked offline: nobody to
    // draw, so the draw has not run.
    EXPECT_EQ(Ran(), QString()) << "a draw that drew nobody counts as not run";

    QString level;
    EXPECT_TRUE(RollsWhenSwitchedOnAgain(&level)) << "the minute tested again runs it";
    EXPECT_EQ(level, QStringLiteral("一等奖"));
    ASSERT_TRUE(WaitUntil([&] { return m_ended; }, std::chrono::seconds(5)));
    const QString ran = QString::number(m_drawId) + u'@' + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                        u' ' + m_minute.toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(Ran(), ran);
    m_program.reset();

    // Restarted within the minute, after the seat has left: the record of today's runs is read back.
    ASSERT_TRUE(OpenProgramDatabase(m_folder.Path())->Execute(QStringLiteral("UPDATE computer SET online=0")));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(RollsWhenSwitchedOnAgain(&level)) << "it ran at this time today";
    EXPECT_EQ(Ran(), ran);
}

} // namespace
