#pragma once

#include <QByteArray>
#include <QString>

// The page of the winners' marquee: a 148 × 212 box that scrolls the list of the last seven days' wins
// upwards without a seam and stops while the mouse is over it.

// The template, one line from "<body" to "</body>"; the list goes in place of its text "暂无信息".
const QString& MarqueePage();

// The template with the counter's fragment, cleaned by CleanMarqueeFragment, in place of "暂无信息".
// An empty fragment gives an empty box.
QString MarqueeBody(const QString& fragment);

// A whole document around MarqueeBody: its Content-Security-Policy lets the template's own script run and
// nothing else (no other script, no event attribute but the template's two, no request of any kind), and
// the box fills the view the page is shown in, whatever its size, so that no scroll bar shows.
QString MarqueeDocument(const QString& fragment);
