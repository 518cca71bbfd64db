#include "common/seat/MarqueeFragment.h"

#include <QStringView>

namespace {

bool IsNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9');
}

bool IsKept(const QString& name)
{
    static const QStringView kept[] = {
        u"br", u"p", u"b", u"strong", u"i", u"em", u"u", u"span", u"font", u"small", u"big"};
    for (QStringView k : kept) {
        if (name == k)
            return true;
    }
    return false;
}

// Elements whose content is code or markup of its own, never text for the list.
bool IsDroppedWithContent(const QString& name)
{
    static const QStringView dropped[] = {
        u"script",  u"style",    u"iframe",   u"frame",    u"frameset", u"object", u"embed",     u"applet", u"noscript",
        u"noembed", u"noframes", u"template", u"textarea", u"title",    u"xmp",    u"plaintext", u"svg",    u"math",
        u"head",    u"select",   u"option",   u"form",     u"button",   u"audio",  u"video",     u"canvas"};
    for (QStringView d : dropped) {
        if (name == d)
            return true;
    }
    return false;
}

// Index just past the ">" that closes the tag starting at `from` (quotes in attributes respected), or -1.
qsizetype TagEnd(const QString& html, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

// Index just past the end tag "</name ...>" at or after `from`, or the end of the text when there is none.
qsizetype SkipContent(const QString& html, qsizetype from, const QString& name)
{
    const QString closing = QStringLiteral("</") + name;
    qsizetype at = from;
    while (true) {
        at = html.indexOf(closing, at, Qt::CaseInsensitive);
        if (at < 0)
            return html.size();
        const qsizetype after = at + closing.size();
        if (after >= html.size() || !IsNameChar(html.at(after))) {
            const qsizetype end = TagEnd(html, after);
            return end < 0 ? html.size() : end;
        }
        at = after;
    }
}

// Length of an entity such as "&amp;", "&#20320;" or "&#x4F60;" at `at`, or 0 when none starts there.
qsizetype EntityLength(const QString& html, qsizetype at)
{
    qsizetype i = at + 1;
    const qsizetype limit = qMin(html.size(), at + 12);
    if (i < limit && html.at(i) == u'#') {
        ++i;
        if (i < limit && (html.at(i) == u'x' || html.at(i) == u'X'))
            ++i;
    }
    const qsizetype digitsFrom = i;
    while (i < limit && IsNameChar(html.at(i)))
        ++i;
    if (i == digitsFrom || i >= limit || html.at(i) != u';')
        return 0;
    return i + 1 - at;
}

} // namespace

QString CleanMarqueeFragment(const QString& html)
{
    QString out;
    out.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == u'&') {
            const qsizetype length = EntityLength(html, i);
            if (length > 0) {
                out += QStringView(html).mid(i, length);
                i += length;
            } else {
                out += QStringLiteral("&amp;");
                ++i;
            }
            continue;
        }
        if (c == u'>') {
            out += QStringLiteral("&gt;");
            ++i;
            continue;
        }
        if (c != u'<') {
            // Controls other than line breaks and tabs have no place in a list of names.
            if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t' || c == u'\r')
                out += c;
            ++i;
            continue;
        }

        if (QStringView(html).mid(i, 4) == u"<!--") {
            const qsizetype end = html.indexOf(QStringLiteral("-->"), i + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        qsizetype nameAt = i + 1;
        const bool closing = nameAt < html.size() && html.at(nameAt) == u'/';
        if (closing)
            ++nameAt;
        if (nameAt >= html.size() || !IsNameStart(html.at(nameAt))) {
            if (nameAt < html.size() && (html.at(nameAt) == u'!' || html.at(nameAt) == u'?')) {
                // A declaration or processing instruction: dropped whole.
                const qsizetype end = TagEnd(html, nameAt);
                i = end < 0 ? html.size() : end;
                continue;
            }
            out += QStringLiteral("&lt;");
            ++i;
            continue;
        }
        qsizetype nameEnd = nameAt;
        while (nameEnd < html.size() && IsNameChar(html.at(nameEnd)))
            ++nameEnd;
        const QString name = html.mid(nameAt, nameEnd - nameAt).toLower();
        const qsizetype end = TagEnd(html, nameEnd);
        if (end < 0)
            break; // an unfinished tag runs to the end: nothing after it is text
        i = end;
        if (!closing && IsDroppedWithContent(name)) {
            i = SkipContent(html, end, name);
            continue;
        }
        if (IsKept(name)) {
            if (name == u"br")
                out += QStringLiteral("<br>");
            else
                out += (closing ? QStringLiteral("</") : QStringLiteral("<")) + name + u'>';
        }
    }
    return out;
}
