/*
 * Builds lottery test data. The fixture's state gets a current shift and user. Helpers insert
 * prize goods and online seats and fill in the draw page the way a user would before pressing
 * start.
 */
#include "tests/counter/services/lottery/LotteryFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "counter/services/lottery/ParticipantList.h"

LotteryFixture::LotteryFixture()
{
    state.currentShiftId = 3;
    state.currentUserId = 2;
}

int LotteryFixture::AddPrize(const QString& name, double price, int shelf, const QString& unit)
{
    // The barcode is derived from the name, the sxe column is fixed to 2, and the new row's id is
    // narrowed to int.
    EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES (?,?,?,?,?,2)"),
                                  {name, price, unit, QStringLiteral("tm-") + name, shelf}));
    return static_cast<int>(database->LastInsertId());
}

void LotteryFixture::AddOnlineSeat(
    const QString& ip, const QString& remark, const QString& host, const QDateTime& since, int cid)
{
    EXPECT_TRUE(
        database->Execute(QStringLiteral("INSERT INTO computer (ip,note,nam,online,CID,tim) VALUES (?,?,?,1,?,?)"),
                          {ip, remark, host, cid, since}));
}

void LotteryFixture::SetUpDraw(
    const QString& level, int goodsId, const QString& prize, const QString& quantity, const QString& unit)
{
    // addItem adds an entry on every call, so repeated setups leave duplicates; findText returns
    // the first match, which keeps the chosen index valid.
    page.Level().addItem(level);
    page.Level().setCurrentText(level);
    page.Level().setCurrentIndex(page.Level().findText(level));
    // The prize field carries the goods id as a string in a dynamic property, alongside the shown
    // prize name.
    page.PrizeName().setProperty(LotteryPage::PrizeGoodsIdProperty, QString::number(goodsId));
    page.PrizeName().setText(prize);
    page.Quantity().setText(quantity);
    page.Unit().setText(unit);
    page.AutoStop().setChecked(true);
    page.StopTime().setCurrentIndex(0); // 5秒
}

void LotteryFixture::AddHandParticipant(const QString& name)
{
    // Goes through the participant list itself, so the name is listed with no seat address.
    draws.Participants().AddParticipants(name);
}
