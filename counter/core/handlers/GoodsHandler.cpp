#include "counter/core/handlers/GoodsHandler.h"

#include <utility>
#include <vector>

#include <QFile>

#include "common/files/GoodsImagePath.h"
#include "common/files/HeldDatabaseFiles.h"
#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"

namespace {

// The picture and the id in front of it must fit into one frame a seat accepts.
constexpr qint64 MaxPictureBytes = MaxFrameLengthFromCounter - 4;

// The whole file, or nothing when it is missing, empty, unreadable or too large, or a file of the open
// database under a picture's name: that is SQLite's alone, and a seat must never be sent it.
std::optional<QByteArray> ReadPicture(const QString& path)
{
    if (RefuseHeldDatabaseFile(path, "Goods picture"))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > MaxPictureBytes)
        return std::nullopt;
    QByteArray bytes = file.read(MaxPictureBytes + 1);
    if (bytes.isEmpty() || bytes.size() > MaxPictureBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

GoodsHandler::GoodsHandler(const RequestHandlerContext& context, QString programFolder)
    : m_context(context), m_programFolder(std::move(programFolder))
{
}

void GoodsHandler::Register(SeatDispatcher& dispatcher)
{
    dispatcher.SetHandler(MsgGoods, [this](const SeatMessage& message) { SendGoodsList(message.connectionId); });
    dispatcher.SetHandler(MsgGoodsImage, [this](const SeatMessage& message) {
        SendGoodsImage(message.connectionId, BodyInt32At(message.body, 0));
    });
}

void GoodsHandler::SendGoodsList(qint32 connectionId)
{
    const std::optional<RecordSet> rows = m_context.database.Query(
        QStringLiteral("SELECT goods.ID,goods.nam,goods.price,goods.dw,goods.number,goodsclass.nam,goods.sx,goods.img "
                       "FROM goods LEFT JOIN goodsclass ON goods.[class]=goodsclass.ID "
                       "WHERE goods.number>0 AND (goods.sxe=0 OR goods.sxe=2) ORDER BY goods.px DESC,goods.ID"));
    if (!rows)
        return;
    std::vector<QByteArray> entries;
    for (RecordSet set = *rows; !set.AtEnd(); set.Next()) {
        const GoodsListEntry entry{static_cast<qint32>(set.Integer(0)),
                                   set.Text(1),
                                   set.Double(2),
                                   set.Text(3),
                                   static_cast<qint32>(set.Integer(4)),
                                   set.Text(5),
                                   static_cast<qint32>(set.Integer(6)),
                                   set.Text(7)};
        entries.push_back(entry.Encode());
    }
    for (const QByteArray& entry : entries)
        m_context.seats.SendToSeat(connectionId, MsgGoods, entry);
}

void GoodsHandler::SendGoodsImage(qint32 connectionId, qint32 goodsId)
{
    if (goodsId <= 0)
        return;
    const std::optional<RecordSet> rows =
        m_context.database.Query(QStringLiteral("SELECT img FROM goods WHERE ID=?"), {goodsId});
    if (!rows || rows->IsEmpty())
        return;
    // The name is the back office's, but the file lies in a shared folder: only a plain name makes a path.
    const QString path = GoodsImagePath(rows->Text(0), m_programFolder);
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> picture = ReadPicture(path);
    if (!picture)
        return;
    m_context.seats.SendToSeat(connectionId, MsgGoodsImage, Int32Body(goodsId) + *picture);
}
