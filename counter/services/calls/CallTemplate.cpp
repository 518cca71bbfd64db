/*
 * Makes the speech text of a call: fixed texts for the call classes and a one-pass fill of the
 * staff's template, with seat values cut to kSeatTextLimit first.
 */
#include "counter/services/calls/CallTemplate.h"

#include <iterator>

#include <QRegularExpression>

namespace {

QString SeatText(const QString& text)
{
    return text.left(kSeatTextLimit);
}

} // namespace

QString CallClassText(int callClass)
{
    static const char16_t* const texts[] = {
        u"呼叫网管", u"呼叫技术员", u"呼叫服务员", u"购买商品", u"点播歌曲", u"文字消息"};
    // Negative or too large classes give an empty text.
    if (callClass < 0 || callClass >= static_cast<int>(std::size(texts)))
        return {};
    return QString::fromUtf16(texts[callClass]);
}

QString FillCallTemplate(const QString& callTemplate, const CallTemplateValues& values, const QTime& now)
{
    // Only these seven names in braces are placeholders; any other text, braces included, is
    // copied as it is.
    static const QRegularExpression placeholder(QStringLiteral("\\{(jqm|bzm|ip|hjlx|hjsj|fjxx|xx)\\}"));
    const QString hostName = SeatText(values.hostName);
    const QString remark = SeatText(values.remark);
    const QString note = SeatText(values.note);
    const auto valueOf = [&](QStringView name) -> QString {
        if (name == u"jqm")
            return hostName;
        if (name == u"bzm")
            return remark.isEmpty() ? hostName : remark;
        if (name == u"ip")
            return values.ip;
        if (name == u"hjlx")
            return CallClassText(values.callClass);
        if (name == u"hjsj")
            return QString::number(now.hour()) + QStringLiteral("点") + QString::number(now.minute()) +
                   QStringLiteral("分");
        return note; // fjxx, xx
    };

    QString filled;
    qsizetype copied = 0;
    // Copies the text between matches and the value of each match. For "{bzm}{hjlx}" with no
    // remark, host "A12" and class 2, the result is "A12呼叫服务员".
    for (auto match = placeholder.globalMatch(callTemplate); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        filled += QStringView(callTemplate).mid(copied, found.capturedStart() - copied);
        filled += valueOf(found.capturedView(1));
        copied = found.capturedEnd();
    }
    filled += QStringView(callTemplate).mid(copied);
    return filled;
}
