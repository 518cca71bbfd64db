#include "counter/core/notices/NoticePushButton.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString LineText(const QObject& page, const QString& name, const QString& fallback)
{
    const auto* edit = page.findChild<QLineEdit*>(name);
    return edit ? edit->text() : fallback;
}

} // namespace

NoticeTexts NoticeTextsOf(const QObject& page, const SettingsStore& settings)
{
    NoticeTexts texts = StoredNoticeTexts(settings);
    texts.windowTitle = LineText(page, QStringLiteral("客户标题"), texts.windowTitle);
    texts.cafeName = LineText(page, QStringLiteral("网吧名字"), texts.cafeName);
    if (const auto* notice = page.findChild<QPlainTextEdit*>(QStringLiteral("客户公告")))
        texts.cafeNotice = notice->toPlainText();
    return texts;
}

bool ConnectNoticePushButton(QObject& page, NoticePush& push, const SettingsStore& settings)
{
    auto* button = page.findChild<QAbstractButton*>(QStringLiteral("设置公告"));
    if (!button)
        return false;
    QObject::connect(button, &QAbstractButton::clicked, button, [&page, &push, &settings] {
        push.PushClientNotice(NoticeTextsOf(page, settings));
    });
    return true;
}
