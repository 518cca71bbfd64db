#pragma once

#include <QString>

// The winners' list that the counter sends for the marquee is HTML. Before it goes into the page it is
// reduced to text and a few formatting tags without attributes (br, p, b, strong, i, em, u, span, font,
// small, big): scripts, styles, frames, objects and forms are dropped with their content, comments and
// every other tag are dropped (their text stays), a stray "<" or ">" becomes an entity, and a "&" that
// starts no entity becomes "&amp;". The result can therefore hold no script, event attribute or link to
// anything outside the page.
QString CleanMarqueeFragment(const QString& html);
