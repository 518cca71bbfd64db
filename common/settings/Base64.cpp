#include "common/settings/Base64.h"

#include <openssl/evp.h>

namespace {

// OpenSSL counts in int; large inputs go through in chunks of whole Base64 groups.
constexpr qsizetype kGroupsPerChunk = 1 << 20;

bool IsAlphabet(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

// OpenSSL's block decoder also takes "=" inside the text and surrounding blanks; the settings reader must
// tell a stored value from anything else, so the text is checked strictly first.
qsizetype PaddingOfValidText(QStringView text)
{
    if (text.size() % 4 != 0)
        return -1;
    qsizetype padding = 0;
    if (text.endsWith(u'='))
        padding = text.endsWith(u"==") ? 2 : 1;
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i].unicode()))
            return -1;
    }
    return padding;
}

} // namespace

QString EncodeBase64(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    constexpr qsizetype chunkBytes = kGroupsPerChunk * 3;
    for (qsizetype start = 0; start < bytes.size(); start += chunkBytes) {
        const QByteArrayView chunk = bytes.sliced(start, qMin(chunkBytes, bytes.size() - start));
        QByteArray encoded((chunk.size() + 2) / 3 * 4 + 1, '\0');
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                           reinterpret_cast<const unsigned char*>(chunk.data()),
                                           static_cast<int>(chunk.size()));
        out.append(encoded.constData(), length);
    }
    return QString::fromLatin1(out);
}

std::optional<QByteArray> DecodeBase64(QStringView text)
{
    const qsizetype padding = PaddingOfValidText(text);
    if (padding < 0)
        return std::nullopt;

    const QByteArray ascii = text.toLatin1();
    QByteArray out;
    out.reserve(ascii.size() / 4 * 3);
    constexpr qsizetype chunkChars = kGroupsPerChunk * 4;
    for (qsizetype start = 0; start < ascii.size(); start += chunkChars) {
        const qsizetype size = qMin(chunkChars, ascii.size() - start);
        QByteArray decoded(size / 4 * 3, '\0');
        const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                           reinterpret_cast<const unsigned char*>(ascii.constData() + start),
                                           static_cast<int>(size));
        if (length < 0)
            return std::nullopt;
        out.append(decoded.constData(), length);
    }
    // The block decoder turns the padding into zero bytes; they are not part of the data.
    out.chop(padding);
    return out;
}
