// Cleans any text the counter might send as the winners' list and checks what may reach the page: text,
// entities and the few formatting tags, bare; nothing else. Cleaning twice changes nothing more.
//
// Input: GBK bytes, as the message carries them.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "common/GbkCodec.h"
#include "common/seat/MarqueeFragment.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsAllowedTag(QStringView tag)
{
    static const QStringView allowed[] = {u"<br>",      u"<p>",    u"</p>",    u"<b>",    u"</b>",    u"<strong>",
                                          u"</strong>", u"<i>",    u"</i>",    u"<em>",   u"</em>",   u"<u>",
                                          u"</u>",      u"<span>", u"</span>", u"<font>", u"</font>", u"<small>",
                                          u"</small>",  u"<big>",  u"</big>"};
    for (QStringView a : allowed) {
        if (tag == a)
            return true;
    }
    return false;
}

// Every "<" opens an allowed bare tag, every ">" closes one, and every "&" starts an entity.
void CheckShape(const QString& html)
{
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == u'<') {
            const qsizetype end = html.indexOf(u'>', i);
            Check(end > i);
            Check(IsAllowedTag(QStringView(html).mid(i, end - i + 1)));
            i = end + 1;
            continue;
        }
        Check(c != u'>');
        if (c == u'&') {
            const qsizetype end = html.indexOf(u';', i);
            Check(end > i + 1 && end - i <= 12);
        }
        Check(c.unicode() >= 0x20 || c == u'\n' || c == u'\t' || c == u'\r');
        ++i;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Gbk::Decode(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString cleaned = CleanMarqueeFragment(text);
    CheckShape(cleaned);
    Check(CleanMarqueeFragment(cleaned) == cleaned);
    return 0;
}
