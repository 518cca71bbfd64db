/*
 * Computes an MD5 digest with OpenSSL's one-shot EVP_Digest and writes it as upper-case hex text.
 */
#include "common/security/CryptoHashHex.h"

#include <openssl/evp.h>

QString CryptoHashHex(const QByteArray& data, int algorithm, int digestLength)
{
    if (algorithm != CalgMd5)
        return {};
    const EVP_MD* md = EVP_md5();
    // The caller's room must hold MD5's 16 bytes, so Md5Hex's 16 passes and a 15 would return the
    // empty text.
    if (md == nullptr || digestLength < EVP_MD_get_size(md))
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()), digest, &size, md, nullptr) != 1)
        return {};
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(static_cast<qsizetype>(size) * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // A byte 0x3C gives '3' from its high half, then 'C' from its low half.
        text += QLatin1Char(digits[digest[i] >> 4]);
        text += QLatin1Char(digits[digest[i] & 15]);
    }
    return text;
}
