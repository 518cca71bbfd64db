#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class CheckedSaveFile;

// The goods picture files under img/ of the program folder.

// GoodsImageName: the picture name of a goods name, the middle 16 upper-case hex digits of the MD5 of its GBK
// bytes.
QString GoodsImageName(const QString& goodsName);

// True for a name of that form (exactly 16 upper-case hex digits). A name read from the database must be one
// before a file is made, replaced or deleted under it.
bool IsStoredPictureName(const QString& name);

// The picture as a baseline JPEG at the given quality (0..100); empty when it cannot be encoded.
QByteArray EncodeJpeg(const QImage& picture, int quality = 75);

// WriteGoodsImage: the picture as a goods picture file (JPEG) into `file`, which it opens; false when the
// picture cannot be encoded or the file cannot be opened or written (the file then can only be cancelled).
bool WriteGoodsImage(const QImage& picture, CheckedSaveFile& file);
