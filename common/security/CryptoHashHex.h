#pragma once

#include <QByteArray>
#include <QString>

// The hash algorithm identifiers that CryptoHashHex knows (the numbers the stored data was made with).
inline constexpr int CalgMd5 = 0x8003;

// The digest of the data as upper-case hexadecimal, two digits per byte, high half first. `digestLength`
// is the room for the digest; too little room, an unknown algorithm or a failed hash give the empty text.
QString CryptoHashHex(const QByteArray& data, int algorithm, int digestLength);
