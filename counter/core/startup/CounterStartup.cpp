#include "counter/core/startup/CounterStartup.h"

#include <optional>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/contracts/ShopServices.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatCloseHandler.h"
#include "counter/core/settings/SettingsPage.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "platform/database/Database.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/instance/SingleInstance.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TimerStep.h"
#include "platform/widgets/WaitWithEvents.h"

namespace {

constexpr char16_t ConfirmExitText[] = u"您确定要退出Morlet网吧Ostrel?";

constexpr int SchedulerPeriodMs = 1000;
constexpr int TrayPeriodMs = 500;

enum class ExitValue {
    Text,   // the control's text as it stands
    Number, // the control's text read as a whole number, written in decimal
    Flag,   // "1" when the check box is ticked, else "0"
};

struct ExitSource
{
    const SettingKey& key;
    const char16_t* control;
    ExitValue kind;
};

// The text a control shows, for the kinds of control the exit keys come from.
std::optional<QString> ControlText(const QObject* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return std::nullopt;
}

} // namespace

std::vector<ExitSetting> CollectExitSettings(const QObject& window)
{
    const ExitSource sources[] = {
        {Setting::Sercalls, u"设置呼叫提示音", ExitValue::Text},
        {Setting::Timcalls, u"设置定时提示音", ExitValue::Text},
        {Setting::Comcalls, u"设置常用提示音", ExitValue::Text},
        {Setting::Sopcalls, u"设置购物提示音", ExitValue::Text},
        {Setting::Muscalls, u"设置点歌提示音", ExitValue::Text},
        {Setting::Sercall, u"设置呼叫播报次数", ExitValue::Text},
        {Setting::Timcall, u"设置定时播报次数", ExitValue::Text},
        {Setting::Comcall, u"设置常用播报次数", ExitValue::Text},
        {Setting::Sopcall, u"设置购物播报次数", ExitValue::Text},
        {Setting::Muscall, u"设置点歌播报次数", ExitValue::Text},
        {Setting::Giftsxtj, u"编辑框4", ExitValue::Number},
        {Setting::Giftsotpt, u"抽奖停时", ExitValue::Number},
        {Setting::Giftdyxp, u"抽奖打印小票", ExitValue::Flag},
        {Setting::Khwb, u"网吧名字", ExitValue::Text},
    };
    std::vector<ExitSetting> settings;
    for (const ExitSource& source : sources) {
        const QObject* control = window.findChild<QObject*>(QString::fromUtf16(source.control));
        if (!control)
            continue;
        if (source.kind == ExitValue::Flag) {
            if (const auto* box = qobject_cast<const QAbstractButton*>(control))
                settings.push_back({&source.key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
            continue;
        }
        const std::optional<QString> text = ControlText(control);
        if (!text)
            continue;
        settings.push_back(
            {&source.key, source.kind == ExitValue::Number ? QString::number(LeadingInt(*text)) : *text});
    }
    return settings;
}

CounterStartup::CounterStartup(
    QString programFolder, CounterState& state, SettingsStore& settings, CounterMainWindow& window, QObject* parent)
    : QObject(parent)
    , m_programFolder(std::move(programFolder))
    , m_state(state)
    , m_settings(settings)
    , m_window(window)
    , m_noServices(std::make_unique<CounterServices>())
    , m_noShop(std::make_unique<ShopServices>())
    , m_services(m_noServices.get())
    , m_shop(m_noShop.get())
    , m_seatServer(std::make_unique<SeatServer>())
{
    m_dispatcher = std::make_unique<SeatDispatcher>(*m_seatServer);
    m_seams.showMessage = [](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        return ShowMessageBox(nullptr, icon, text, buttons);
    };
    m_seams.buildPages = [](Database&) {};
    m_seams.runLogin = [](Database&) {};
    m_seams.endProcess = [](int exitCode) { QCoreApplication::exit(exitCode); };
    connect(&m_window, &CounterMainWindow::ExitRequested, this, &CounterStartup::ConfirmExit);
    // Both steps let window events run (an announcement, a draw, the tray's pending events), and the timers
    // keep ticking inside them.
    ConnectTimerStep(m_window.SchedulerTimer(), this, [this] { m_services->SchedulerTick(); });
    ConnectTimerStep(m_window.TrayTimer(), this, [this] { m_services->TrayIconTick(); });
    // What the window's tool bar, menus and layout ask of the services.
    connect(&m_window, &CounterMainWindow::MusicListRefreshRequested, this, [this] { m_services->RefreshMusicList(); });
    connect(
        &m_window, &CounterMainWindow::WinnersListRefreshRequested, this, [this] { m_services->RefreshWinnersList(); });
    connect(&m_window, &CounterMainWindow::ParticipantsRefreshRequested, this, [this] {
        m_services->RefreshParticipants();
    });
    connect(&m_window, &CounterMainWindow::PagesLayoutRequested, this, [this] { m_services->UpdateSongProgress(); });
    connect(&m_window, &CounterMainWindow::ShiftHandoverRequested, this, [this] { m_shop->ShowShiftHandover(); });
    connect(&m_window, &CounterMainWindow::ShiftSalesReportRequested, this, [this] { m_shop->ShowShiftSalesReport(); });
}

CounterStartup::~CounterStartup()
{
    // The seat server ends its connections as it goes; those closes are no seat leaving.
    m_ending = true;
    // A program built after this one in the same process waits again.
    ResumeWaits();
}

void CounterStartup::SetSeams(StartupSeams seams)
{
    if (seams.showMessage)
        m_seams.showMessage = std::move(seams.showMessage);
    if (seams.buildPages)
        m_seams.buildPages = std::move(seams.buildPages);
    if (seams.runLogin)
        m_seams.runLogin = std::move(seams.runLogin);
    if (seams.endProcess)
        m_seams.endProcess = std::move(seams.endProcess);
    m_seams.seatServer = std::move(seams.seatServer);
    m_seams.instanceName = std::move(seams.instanceName);
}

void CounterStartup::SetServices(CounterServices& services, ShopServices& shop)
{
    m_services = &services;
    m_shop = &shop;
}

Database* CounterStartup::OpenedDatabase() const
{
    return m_database.get();
}

SeatServer& CounterStartup::Seats()
{
    return *m_seatServer;
}

SeatDispatcher& CounterStartup::Dispatcher()
{
    return *m_dispatcher;
}

SeatCloseHandler* CounterStartup::CloseHandler() const
{
    return m_closeHandler.get();
}

// The start-up in its fixed order.
std::vector<CounterStartup::Step> CounterStartup::Steps()
{
    const auto step = [](auto work) {
        return [work] {
            work();
            return StepOutcome::Continue;
        };
    };
    return {
        [this] { return EnsureSingleInstance(); },
        [this] { return OpenDatabase(); },
        step([this] { m_seams.buildPages(*m_database); }),
        step([this] { m_services->InitSpeechEngines(); }),
        step([this] { m_window.ApplyMainWindowIcons(); }),
        step([this] { m_window.Settings().LoadSettings(); }),
        step([this] { m_window.show(); }),
        [this] { return ShowLoginWindow(); },
        step([this] { m_services->RefreshTimedMessages(); }),
        step([this] { m_services->RefreshCommonMessages(); }),
        // Seats left online by an earlier run go offline before any seat can connect.
        step([this] { MarkAllSeatsOffline(*m_database); }),
        step([this] { m_services->RefreshCallList(); }),
        step([this] { m_services->RefreshMusicList(); }),
        step([this] { m_services->RefreshSongRequests(0, 0); }),
        step([this] { m_shop->SearchGoods(); }),
        step([this] { m_shop->FillGoodsClassCombo(); }),
        step([this] { m_shop->RefreshPurchaseOrders(); }),
        step([this] { m_services->UpdateClaimExpiryLabel(); }),
        [this] { return StartSeatServer(); },
        step([this] { m_services->FillPrizeNameCombo(); }),
        step([this] {
            m_window.SchedulerTimer().start(SchedulerPeriodMs);
            m_window.TrayTimer().start(TrayPeriodMs);
        }),
    };
}

std::optional<int> CounterStartup::Run()
{
    for (const Step& run : Steps()) {
        const StepOutcome outcome = run();
        // Told to end while the step let window events run: the exit sequence has run already, or it waited
        // for the step's waits to unwind and runs now.
        if (m_exitSequenceDone)
            return 0;
        if (m_ending) {
            RunExitSequence();
            m_window.hide();
            return 0;
        }
        switch (outcome) {
        case StepOutcome::Continue:
            break;
        case StepOutcome::EndProgram:
            RunExitSequence();
            m_window.hide();
            return 0;
        case StepOutcome::AbortProgram:
            m_window.hide();
            return SeatServerFailedExitCode;
        }
    }
    return std::nullopt;
}

CounterStartup::StepOutcome CounterStartup::EnsureSingleInstance()
{
    const QString name = m_seams.instanceName.isEmpty() ? m_window.windowTitle() : m_seams.instanceName;
    m_instance = std::make_unique<SingleInstance>(name);
    if (m_instance->Claim()) {
        connect(m_instance.get(), &SingleInstance::RequestReceived, &m_window, &CounterMainWindow::ShowMainWindow);
        return StepOutcome::Continue;
    }
    // The first instance comes to the front; this one ends without touching the database or the settings.
    m_instance->Pass({});
    return StepOutcome::EndProgram;
}

CounterStartup::StepOutcome CounterStartup::OpenDatabase()
{
    DatabaseRefusal refusal;
    m_database = OpenProgramDatabase(m_programFolder, refusal);
    if (m_database) {
        // Made here, so that the pages built next can hook into it before any seat can connect.
        m_closeHandler = std::make_unique<SeatCloseHandler>(*m_database);
        return StepOutcome::Continue;
    }
    qWarning().noquote() << refusal.LogLine(ProgramDatabasePath(m_programFolder));
    m_seams.showMessage(QMessageBox::Critical, refusal.Message(), QMessageBox::Ok);
    return StepOutcome::EndProgram;
}

CounterStartup::StepOutcome CounterStartup::ShowLoginWindow()
{
    m_seams.runLogin(*m_database);
    // Closed without a login: the program ends.
    if (m_state.currentUserId == 0)
        return StepOutcome::EndProgram;
    // The cashier and the shift go into the status bar once the login window is gone.
    m_window.SetStatusText(4, QString::number(m_state.currentShiftId));
    m_window.SetStatusText(2, m_state.currentUserName);
    return StepOutcome::Continue;
}

CounterStartup::StepOutcome CounterStartup::StartSeatServer()
{
    const std::optional<QString> failure =
        ::StartSeatServer(*m_seatServer, *m_dispatcher, *this, m_settings, m_seams.seatServer);
    if (!failure)
        return StepOutcome::Continue;
    // The staff learn which port could not be opened; nothing is saved on the way out.
    m_seams.showMessage(QMessageBox::Critical, *failure, QMessageBox::Ok);
    return StepOutcome::AbortProgram;
}

void CounterStartup::OnSeatClose(qint32 connectionId, const QString& ip)
{
    if (!m_ending && m_closeHandler)
        m_closeHandler->OnSeatClose(connectionId, ip);
}

void CounterStartup::MarkAllSeatsOffline(Database& database)
{
    database.Execute(QStringLiteral("UPDATE computer SET online=0 where online=1"));
}

void CounterStartup::ConfirmExit()
{
    if (m_asking || m_ending)
        return;
    m_asking = true;
    const QMessageBox::StandardButton answer = m_seams.showMessage(
        QMessageBox::Question, QString::fromUtf16(ConfirmExitText), QMessageBox::Ok | QMessageBox::Cancel);
    m_asking = false;
    // A signal may have ended the program while the question was open.
    if (answer != QMessageBox::Ok || m_exitSequenceDone)
        return;
    m_ending = true;
    // A roll or an announcement under way ends first, with nothing half-done; then the exit runs.
    EndAllWaits();
    QTimer::singleShot(0, this, [this] { AfterWaits([this] { EndProgram(); }); });
}

void CounterStartup::EndWithoutAsking()
{
    if (m_exitSequenceDone)
        return;
    m_ending = true;
    EndAllWaits();
    AfterWaits([this] { EndProgram(); });
}

void CounterStartup::EndProgram()
{
    if (m_exitSequenceDone)
        return;
    RunExitSequence();
    m_window.hide();
    m_seams.endProcess(0);
}

void CounterStartup::RunExitSequence()
{
    if (m_exitSequenceDone)
        return;
    m_exitSequenceDone = true;
    SaveSettingsOnExit();
}

void CounterStartup::SaveSettingsOnExit()
{
    if (m_settings.HasFilePath()) {
        for (const ExitSetting& setting : CollectExitSettings(m_window))
            m_settings.WriteSetting(*setting.key, setting.value);
    }
    m_services->LogoutSpeechService();
    // An overdue tray tick would show the icon again after it is gone.
    m_window.TrayTimer().stop();
    m_window.RemoveTrayIcon();
}
