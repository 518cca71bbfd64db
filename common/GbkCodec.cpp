#include "common/GbkCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

// iconv descriptors keep shift state, so each thread gets its own pair, reset before every use.
class IconvHandle final
{
public:
    IconvHandle(const char* to, const char* from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~IconvHandle()
    {
        if (valid())
            iconv_close(m_handle);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t get()
    {
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        return m_handle;
    }

private:
    iconv_t m_handle;
};

IconvHandle& Decoder()
{
    thread_local IconvHandle handle("UTF-8", "GBK");
    return handle;
}

IconvHandle& Encoder()
{
    thread_local IconvHandle handle("GBK", "UTF-8");
    return handle;
}

// Runs iconv over the whole input. `onBad` is called on an invalid or truncated sequence with the
// input position; it appends a replacement and returns how many input bytes to skip.
template <typename OnBad>
QByteArray Convert(IconvHandle& handle, const char* data, qsizetype size, OnBad onBad)
{
    QByteArray out;
    if (size <= 0)
        return out;
    if (!handle.valid())
        return out;
    iconv_t cd = handle.get();
    out.reserve(size * 2);
    char* in = const_cast<char*>(data);
    size_t inLeft = static_cast<size_t>(size);
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (result != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        const size_t skip = std::min(inLeft, onBad(out, in, inLeft));
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

namespace Gbk {

QString Decode(const char* data, qsizetype size)
{
    const QByteArray utf8 = Convert(Decoder(), data, size, [](QByteArray& out, const char*, size_t) -> size_t {
        out.append("\xEF\xBF\xBD"); // U+FFFD
        return 1;
    });
    return QString::fromUtf8(utf8);
}

QString Decode(const QByteArray& bytes)
{
    return Decode(bytes.constData(), bytes.size());
}

QByteArray Encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Convert(Encoder(), utf8.constData(), utf8.size(), [](QByteArray& out, const char* at, size_t) -> size_t {
        out.append('?');
        return Utf8SequenceLength(static_cast<unsigned char>(*at));
    });
}

bool CanEncode(const QString& text)
{
    // A lone surrogate would reach iconv as U+FFFD and be refused there too; say so without converting.
    if (!text.isValidUtf16())
        return false;
    bool encodable = true;
    const QByteArray utf8 = text.toUtf8();
    Convert(Encoder(), utf8.constData(), utf8.size(), [&encodable](QByteArray&, const char* at, size_t) -> size_t {
        encodable = false;
        return Utf8SequenceLength(static_cast<unsigned char>(*at));
    });
    return encodable;
}

} // namespace Gbk
