/*
 * A dialog that changes the time of one stored timed draw. The constructor builds the pickers and
 * buttons and shows the draw's stored time. 确定 runs the spacing test, then stores the new time,
 * and accepts only once it is stored. Any failure shows its message and leaves the dialog open for
 * another try.
 */
#include "counter/services/timeddraws/TimedDrawTimeWindow.h"

#include <optional>

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/DrawPictures.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/timeddraws/TimedDrawTimeChecks.h"
#include "platform/iconbutton/IconButtons.h"

TimedDrawTimeWindow::TimedDrawTimeWindow(PrizeDraws& draws, int drawId, QWidget* parent)
    : QDialog(parent), m_draws(draws), m_drawId(drawId)
{
    setWindowTitle(QStringLiteral("修改定时抽奖时间"));
    auto* layout = new QGridLayout(this);
    auto* box = new QGroupBox(QStringLiteral("抽奖时间"), this);
    box->setObjectName(QStringLiteral("分组框2"));
    auto* grid = new QGridLayout(box);
    m_time = AddTimePickers(box, *grid, 0);
    layout->addWidget(box, 0, 0, 1, 2);
    auto* ok = new QPushButton(OkIcon(), QStringLiteral("确定(&D)"), this);
    ok->setObjectName(QStringLiteral("按钮确定1"));
    auto* cancel = new QPushButton(CancelIcon(), QStringLiteral("取消(&Q)"), this);
    cancel->setObjectName(QStringLiteral("按钮取消1"));
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, &TimedDrawTimeWindow::ChangeTimedDrawTime);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SkinIconButtons(this);

    // Stays 00:00 when the draws cannot be loaded or none has this id.
    QTime stored(0, 0);
    if (const std::optional<QList<TimedDraw>> all = LoadTimedDraws(m_draws.Services().database)) {
        for (const TimedDraw& draw : *all) {
            // With repeated ids, the last match's time is the one shown.
            if (draw.id == m_drawId)
                stored = draw.time;
        }
    }
    m_time.Set(stored);
}

TimedDrawTimeWindow::~TimedDrawTimeWindow() = default;

void TimedDrawTimeWindow::ChangeTimedDrawTime()
{
    // An id of 0 or below names no stored draw, so there is nothing to retime.
    if (m_drawId <= 0) {
        reject();
        return;
    }
    const DrawServices& services = m_draws.Services();
    const QTime time = m_time.Time();
    // The draw's own id is excluded, so its old time cannot count as a conflict with itself.
    if (!IsTimedDrawTimeFree(services, time, m_drawId))
        return;
    // The spacing test passed but the store failed.
    if (!RetimeTimedDraw(services.database, m_drawId, time)) {
        ShowTimedDrawSaveFailed(services, time);
        return;
    }
    // Closing with accept tells the caller that the new time is stored.
    accept();
}

TimePickers& TimedDrawTimeWindow::Time()
{
    return m_time;
}
