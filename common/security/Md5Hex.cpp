/*
 * Builds on CryptoHashHex's upper-case MD5 text, lowering it by default and optionally keeping
 * only the 16 digits from index 8.
 */
#include "common/security/Md5Hex.h"

#include "common/security/CryptoHashHex.h"

QString Md5Hex(const QByteArray& data, bool upperCase, bool middle16)
{
    QString hex = CryptoHashHex(data, CalgMd5, 16);
    if (hex.isEmpty())
        return hex;
    if (!upperCase)
        hex = hex.toLower();
    if (middle16)
        hex = hex.mid(8, 16);
    return hex;
}
