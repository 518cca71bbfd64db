#pragma once

#include <QString>
#include <QTime>

// The longest text taken from a seat into an announcement (host name, remark, the customer's text):
// anything longer is cut before it reaches the speech engine.
inline constexpr int kSeatTextLimit = 200;

// The text of a call class: 0 "呼叫网管", 1 "呼叫技术员", 2 "呼叫服务员", 3 "购买商品", 4 "点播歌曲",
// 5 "文字消息"; empty for any other number.
QString CallClassText(int callClass);

// What a call announcement is made of: the call's row and its seat's.
struct CallTemplateValues
{
    QString hostName; // computer.nam, empty for an unknown seat
    QString remark;   // computer.note
    QString ip;
    int callClass = 0;
    QString note; // the customer's text
};

// The call template (setting `callmod`) with its placeholders filled: "{jqm}" host name, "{bzm}" remark
// or host name when the remark is empty, "{ip}", "{hjlx}" class text, "{hjsj}" hour "点" minute "分"
// (no leading zeros), "{fjxx}" and "{xx}" the customer's text. Each placeholder of the template is
// replaced once; a value is not searched again, so a seat's text cannot bring in placeholders of its
// own. Values from the seat are cut to kSeatTextLimit characters.
QString FillCallTemplate(const QString& callTemplate, const CallTemplateValues& values, const QTime& now);
