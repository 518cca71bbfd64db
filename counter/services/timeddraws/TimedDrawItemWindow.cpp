/*
 * Edits one prize line of a stored timed draw in a modal dialog built around a PrizeLineBox
 * registered at TimedDrawItemRank. For a non-zero line id, the constructor loads the stored line
 * into the box. 确定 runs SaveTimedDrawItem, which checks the line, refuses a quantity of 0 or
 * below, stores it under the fixed draw id and accepts only after the store succeeds. 取消 rejects
 * without storing anything.
 */
#include "counter/services/timeddraws/TimedDrawItemWindow.h"

#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/text/NumberText.h"
#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/DrawPictures.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/timeddraws/PrizeLineBox.h"
#include "platform/iconbutton/IconButtons.h"

TimedDrawItemWindow::TimedDrawItemWindow(PrizeDraws& draws, int drawId, int lineId, QWidget* parent)
    : QDialog(parent), m_draws(draws), m_drawId(drawId), m_lineId(lineId)
{
    auto* layout = new QGridLayout(this);
    m_line = new PrizeLineBox(m_draws, PrizeTargets::TimedDrawItemRank, this);
    layout->addWidget(m_line, 0, 0, 1, 2);
    auto* ok = new QPushButton(OkIcon(), QStringLiteral("确定(&D)"), this);
    ok->setObjectName(QStringLiteral("按钮确定1"));
    auto* cancel = new QPushButton(CancelIcon(), QStringLiteral("取消(&Q)"), this);
    cancel->setObjectName(QStringLiteral("按钮取消1"));
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, &TimedDrawItemWindow::SaveTimedDrawItem);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SkinIconButtons(this);

    setWindowTitle(m_lineId != 0 ? QStringLiteral("修改定时抽奖项目") : QStringLiteral("添加定时抽奖项目"));
    // A new line has nothing to load.
    if (m_lineId == 0)
        return;
    // If the load fails, the box stays as it was built and no message is shown.
    if (const std::optional<DrawLine> line = LoadDrawLine(m_draws.Services().database, m_lineId)) {
        m_line->SelectLevel(line->level);
        m_line->SetGoods(line->goodsId, line->prize);
        m_line->Quantity().setText(QString::number(line->quantity));
        m_line->Unit().setText(line->unit);
        // The count is set as edit text rather than as an item, because it may lie outside the
        // suggested 1 to 5, such as 8.
        m_line->Winners().setEditText(QString::number(line->winners));
    }
}

TimedDrawItemWindow::~TimedDrawItemWindow() = default;

void TimedDrawItemWindow::SaveTimedDrawItem()
{
    // CheckedWinners has already shown its own message on a refusal.
    const std::optional<int> winners = m_line->CheckedWinners();
    if (!winners)
        return;
    const DrawServices& services = m_draws.Services();
    const int quantity = LeadingInt(m_line->Quantity().text());
    // This check lives here because the quantity validator lets 0 and an empty box through.
    if (quantity <= 0) {
        services.showMessage(QMessageBox::Warning, QStringLiteral("奖励的奖品数量不能小于等于0哦!"), QMessageBox::Ok);
        m_line->Quantity().setFocus();
        return;
    }
    if (!SaveDrawLine(services.database,
                      m_lineId,
                      m_drawId,
                      {m_line->Level().currentText(), *winners, quantity, m_line->GoodsId()})) {
        // On failure the dialog stays open with everything as typed, so the user can retry or
        // cancel.
        services.showDbError();
        return;
    }
    // Accepting only after storing matters because TimedDrawLists refreshes the lines only on
    // Accepted.
    accept();
}

PrizeLineBox& TimedDrawItemWindow::Line()
{
    return *m_line;
}
