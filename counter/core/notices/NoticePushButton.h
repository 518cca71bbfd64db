#pragma once

#include "counter/core/notices/NoticePush.h"

class QObject;

// The widgets of the seats' notice texts: the edits 客户标题, 客户公告 and 网吧名字 and the button 设置公告,
// found by object name under `page` (the settings page, or the main window that holds it).

// The texts the edits show now, saved or not; the stored texts for edits that are not there.
NoticeTexts NoticeTextsOf(const QObject& page, const SettingsStore& settings);

// Makes 设置公告 push the edits' texts with `push`. False when the page has no such button. Both must
// outlive the connection.
bool ConnectNoticePushButton(QObject& page, NoticePush& push, const SettingsStore& settings);
