/*
 * Reads the three notice texts from the page's edits, using the stored texts for any edit that is
 * not found, and wires the 设置公告 button to hand them to NoticePush. A PageNoticeTexts keeps the
 * edits it found between calls, while NoticeTextsOf builds a new one per call, so each click
 * searches again.
 */
#include "counter/core/notices/NoticePushButton.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

template <typename Edit> void FindOnce(const QObject& page, QPointer<Edit>& edit, const QString& name)
{
    // A QPointer becomes null when its edit is destroyed, so a lost edit is searched for again at
    // the next call.
    if (!edit)
        edit = page.findChild<Edit*>(name);
}

} // namespace

PageNoticeTexts::PageNoticeTexts(const QObject& page, const SettingsStore& settings)
    : m_page(&page), m_settings(&settings)
{
}

NoticeTexts PageNoticeTexts::operator()() const
{
    FindOnce(*m_page, m_title, QStringLiteral("客户标题"));
    FindOnce(*m_page, m_notice, QStringLiteral("客户公告"));
    FindOnce(*m_page, m_name, QStringLiteral("网吧名字"));
    NoticeTexts texts = StoredNoticeTexts(*m_settings);
    if (m_title)
        texts.windowTitle = m_title->text();
    if (m_notice)
        texts.cafeNotice = m_notice->toPlainText();
    if (m_name)
        texts.cafeName = m_name->text();
    return texts;
}

NoticeTexts NoticeTextsOf(const QObject& page, const SettingsStore& settings)
{
    return PageNoticeTexts(page, settings)();
}

bool ConnectNoticePushButton(QObject& page, NoticePush& push, const SettingsStore& settings)
{
    auto* button = page.findChild<QAbstractButton*>(QStringLiteral("设置公告"));
    if (!button)
        return false;
    // Only the button's lifetime ends the connection; page, push and settings are captured by
    // reference and must still exist at every click.
    QObject::connect(button, &QAbstractButton::clicked, button, [&page, &push, &settings] {
        push.PushClientNotice(NoticeTextsOf(page, settings));
    });
    return true;
}
