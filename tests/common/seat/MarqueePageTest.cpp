/*
 * Tests the seat marquee HTML in four parts. The first is the fixed page template. The second is
 * the body, which puts a list of lines where the template's "暂无信息" text was. The third is the full
 * document, which wraps that body in a Content-Security-Policy that lets only the template's own
 * script run, named by its hash. The fourth is the fragment cleaner, which cuts any HTML down to
 * text and a few simple formatting tags.
 */
#include "common/seat/MarqueePage.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "common/GbkCodec.h"
#include "common/seat/MarqueeFragment.h"

TEST(MarqueePageTest, TheTemplateIsTheSeatsOwnPage)
{
    // The size is counted in GBK bytes, not QString characters, so each Chinese character counts
    // as two.
    EXPECT_EQ(Gbk::Encode(MarqueePage()).size(), 758);
    EXPECT_TRUE(MarqueePage().startsWith(QStringLiteral("<body oncontextmenu=self.event.returnValue=false")));
    EXPECT_TRUE(MarqueePage().endsWith(QStringLiteral("</script></body>")));
    // The default text appears exactly once, so the list has a single place to go.
    EXPECT_EQ(MarqueePage().count(QStringLiteral("暂无信息")), 1);
}

TEST(MarqueePageTest, TheListTakesThePlaceOfThePlaceholder)
{
    const QString body = MarqueeBody(QStringLiteral("<br>恭喜:3号机中一等奖<br>奖品:可乐<br>"));
    EXPECT_TRUE(body.contains(QStringLiteral("<div id=\"e\"><br>恭喜:3号机中一等奖<br>奖品:可乐<br></div>")));
    EXPECT_FALSE(body.contains(QStringLiteral("暂无信息")));
    // A null QString leaves the div empty instead of keeping the default text.
    EXPECT_TRUE(MarqueeBody(QString()).contains(QStringLiteral("<div id=\"e\"></div>")));
}

TEST(MarqueePageTest, TheDocumentAllowsOnlyTheTemplatesScript)
{
    const QString document = MarqueeDocument(QStringLiteral("x"));
    const QString& page = MarqueePage();
    // The script text starts after the '>' that closes the first <script opening tag, so any
    // attributes on that tag stay out of the hash.
    const qsizetype from = page.indexOf(u'>', page.indexOf(QStringLiteral("<script"))) + 1;
    const QString script = page.mid(from, page.indexOf(QStringLiteral("</script>")) - from);
    // A CSP hash is SHA-256 over the UTF-8 bytes of the script text, encoded as Base64, and the
    // document must name this exact value.
    const QByteArray hash = QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toBase64();
    EXPECT_TRUE(document.contains(QStringLiteral("Content-Security-Policy")));
    EXPECT_TRUE(document.contains(QStringLiteral("default-src 'none'")));
    EXPECT_TRUE(document.contains(QStringLiteral("'sha256-") + QString::fromLatin1(hash) + u'\''));
    // The text from script-src up to the next double quote is taken as the script directive;
    // unsafe-inline there would let scripts run without matching the hash.
    const QString scripts = document.mid(document.indexOf(QStringLiteral("script-src")));
    EXPECT_FALSE(scripts.left(scripts.indexOf(u'"')).contains(QStringLiteral("unsafe-inline")));
    EXPECT_TRUE(document.contains(MarqueeBody(QStringLiteral("x"))));
}

TEST(MarqueeFragmentTest, KeepsTextAndSimpleFormattingOnly)
{
    const struct
    {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"<br>恭喜:12号机中一等奖<br>", u"<br>恭喜:12号机中一等奖<br>"},
        {u"<B>粗</b><br/><BR />", u"<b>粗</b><br><br>"},
        {u"<font color=red onmouseover=alert(1)>红</font>", u"<font>红</font>"},
        {u"a<script>alert(1)</script>b", u"ab"},
        {u"a<SCRIPT src=x>alert(1)</ScRiPt >b", u"ab"},
        {u"a<script>never closed", u"a"},
        {u"<img src=http://x/y.png onerror=alert(1)>c", u"c"},
        {u"<iframe src=\"http://x\"></iframe>d", u"d"},
        {u"<style>body{display:none}</style>e", u"e"},
        {u"<a href=\"javascript:alert(1)\">link</a>", u"link"},
        {u"<div onclick='x()'>f</div>", u"f"},
        {u"<!-- <script>alert(1)</script> -->g", u"g"},
        {u"<span title='a>b'>h</span>", u"<span>h</span>"},
        {u"1 < 2 > 0 & more &amp; &#20320; &nbsp;", u"1 &lt; 2 &gt; 0 &amp; more &amp; &#20320; &nbsp;"},
        {u"<body onload=x()>i</body>", u"i"},
        {u"</div></div><script>x</script>", u""},
        {u"<unfinished", u""},
        {u"<!doctype html>j", u"j"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        // Adds the input to any failure message, so the failing row can be found in the table.
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(CleanMarqueeFragment(in), QString::fromUtf16(c.out));
    }
}
