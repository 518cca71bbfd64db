#include "common/seat/MarqueePage.h"

#include <QCryptographicHash>

#include "common/seat/MarqueeFragment.h"

namespace {

// Kept exactly as the seat has always shown it, including the unusual quoting.
const QString& Template()
{
    static const QString page = QStringLiteral(
        "<body oncontextmenu=self.event.returnValue=false onselectstart=\"return false\" "
        "style=\"font-family:微软雅黑;font-size:12px;color:#222;line-height:20px;padding:0;margin:0\">"
        "<div id=\"d\"style=\"overflow:hidden;height:212px;width:148px\"><div id=\"e\">暂无信息</div>"
        "<div id=\"f\"></div></div><script type=\"text/javascript\">"
        "var d=document.getElementById(\"d\");var e=document.getElementById(\"e\");"
        "var f=document.getElementById(\"f\");var s=50;var h=e.offsetHeight;"
        "if(h>5){var n=220/h;for(i=0;i<n;i++){e.innerHTML+=\"<br />\"+e.innerHTML}}f.innerHTML=e.innerHTML;"
        "function m(){if(f.offsetTop-d.scrollTop<=0){d.scrollTop-=e.offsetHeight}else{d.scrollTop++}}"
        "var t=setInterval(m,s);d.onmouseover=function(){clearInterval(t)};"
        "d.onmouseout=function(){t=setInterval(m,s)}</script></body>");
    return page;
}

QString Sha256Source(const QString& code)
{
    return QStringLiteral("'sha256-%1'")
        .arg(QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

// The policy allows exactly the template's script and its two event attributes, by hash.
QString Policy()
{
    const QString& page = Template();
    const QString open = QStringLiteral("<script type=\"text/javascript\">");
    const qsizetype from = page.indexOf(open) + open.size();
    const QString script = page.mid(from, page.indexOf(QStringLiteral("</script>")) - from);
    return QStringLiteral("default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-hashes' %1 %2 %3")
        .arg(Sha256Source(script),
             Sha256Source(QStringLiteral("self.event.returnValue=false")),
             Sha256Source(QStringLiteral("return false")));
}

} // namespace

const QString& MarqueePage()
{
    return Template();
}

QString MarqueeBody(const QString& fragment)
{
    QString page = Template();
    page.replace(QStringLiteral("暂无信息"), CleanMarqueeFragment(fragment));
    return page;
}

QString MarqueeDocument(const QString& fragment)
{
    static const QString policy = Policy();
    // The template's box is taller than the view the seat shows it in (148 × 188), which then scrolls and
    // cuts the last line: the box takes the view's size instead, and the page itself never scrolls.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">"
                          "<style>html,body{overflow:hidden}#d{width:100vw!important;height:100vh!important}</style>"
                          "</head>%2</html>")
        .arg(policy, MarqueeBody(fragment));
}
