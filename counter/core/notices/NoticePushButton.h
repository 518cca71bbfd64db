#pragma once

#include <QPointer>

#include "counter/core/notices/NoticePush.h"

class QLineEdit;
class QObject;
class QPlainTextEdit;

// The widgets of the seats' notice texts: the edits 客户标题, 客户公告 and 网吧名字 and the button 设置公告,
// found by object name under `page` (the settings page, or the main window that holds it).

// The texts the edits show now, saved or not; the stored texts for edits that are not there. Every seat's
// welcome asks for them, so the edits are searched for once (again only while one is missing), not at
// each call. `page` and `settings` must outlive it.
class PageNoticeTexts final
{
public:
    PageNoticeTexts(const QObject& page, const SettingsStore& settings);
    NoticeTexts operator()() const;

private:
    const QObject* m_page;
    const SettingsStore* m_settings;
    mutable QPointer<QLineEdit> m_title;
    mutable QPointer<QPlainTextEdit> m_notice;
    mutable QPointer<QLineEdit> m_name;
};

// The same, searching the edits at this call.
NoticeTexts NoticeTextsOf(const QObject& page, const SettingsStore& settings);

// Makes 设置公告 push the edits' texts with `push`. False when the page has no such button. Both must
// outlive the connection.
bool ConnectNoticePushButton(QObject& page, NoticePush& push, const SettingsStore& settings);
