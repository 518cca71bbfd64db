/*
 * Turns a setting's text into its stored line and back: Seal encodes it to GBK, enciphers it with
 * RC4 and writes it as Base64; Unseal runs those steps backwards.
 */
#include "common/settings/SealedValue.h"

#include "common/GbkCodec.h"
#include "common/settings/Base64.h"
#include "common/settings/Rc4.h"

namespace SealedValue {

QString Seal(const QString& text, QByteArrayView key)
{
    return EncodeBase64(Rc4(key, Gbk::Encode(text)));
}

QString Unseal(QStringView stored, QByteArrayView key)
{
    const std::optional<QByteArray> enciphered = DecodeBase64(stored);
    if (!enciphered)
        return {};
    const QByteArray plain = Rc4(key, *enciphered);
    // The text ends at the first zero byte; without one, every deciphered byte counts.
    const qsizetype end = plain.indexOf('\0');
    return Gbk::Decode(plain.constData(), end < 0 ? plain.size() : end);
}

} // namespace SealedValue
