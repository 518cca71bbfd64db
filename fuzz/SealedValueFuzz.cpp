// Feeds arbitrary text to the settings value reader and checks that sealing round-trips.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "common/GbkCodec.h"
#include "common/settings/Base64.h"
#include "common/settings/SealedValue.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // A stored value as the INI reader hands it over: any text, usually Base64.
    const QString stored = QString::fromLatin1(bytes);
    const QString text = SealedValue::Unseal(stored);
    if (const std::optional<QByteArray> decoded = DecodeBase64(stored)) {
        Check(decoded->size() == stored.size() / 4 * 3 - (stored.endsWith(u"==") ? 2 : stored.endsWith(u'=') ? 1 : 0));
        Check(DecodeBase64(EncodeBase64(*decoded)) == *decoded);
    } else {
        Check(text.isEmpty());
    }

    // The same bytes as GBK text to seal: it comes back as its GBK form up to the first zero byte.
    const QString plain = Gbk::Decode(bytes);
    const QString sealed = SealedValue::Seal(plain);
    Check(!sealed.contains(u'\r') && !sealed.contains(u'\n'));
    const QByteArray gbk = Gbk::Encode(plain);
    const qsizetype end = gbk.indexOf('\0');
    Check(SealedValue::Unseal(sealed) == Gbk::Decode(end < 0 ? gbk : gbk.left(end)));
    return 0;
}
