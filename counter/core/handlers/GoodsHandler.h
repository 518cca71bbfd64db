#pragma once

#include <QString>

#include "counter/core/handlers/RequestHandler.h"

class SeatDispatcher;

// The seats' shop page: the goods on sale (MsgGoods) and their pictures (MsgGoodsImage). Window thread only.
class GoodsHandler final
{
public:
    // Goods pictures lie in img/ of `programFolder`, shared with the back office.
    GoodsHandler(const RequestHandlerContext& context, QString programFolder);

    // Takes MsgGoods and MsgGoodsImage.
    void Register(SeatDispatcher& dispatcher);

    // One MsgGoods (a GoodsListEntry) per item with pieces on the shelf that is for sale, the highest sort
    // weight first; no end marker. Nothing when the goods cannot be read.
    void SendGoodsList(qint32 connectionId);
    // MsgGoodsImage with the id and the whole picture file. Nothing at all for an id below 1, an unknown
    // item, an item without picture, a picture name that is not a plain file name, or a file that is
    // missing, empty, unreadable or too large for one frame: the seat then keeps showing no picture.
    void SendGoodsImage(qint32 connectionId, qint32 goodsId);

private:
    RequestHandlerContext m_context;
    QString m_programFolder;
};
