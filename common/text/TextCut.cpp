/*
 * Walks the text one whole character at a time, adding up characters and estimated GBK bytes, and
 * cuts just before the first character that would pass either limit.
 */
#include "common/text/TextCut.h"

QString CutText(const QString& text, TextLimit limit)
{
    qsizetype characters = 0;
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < text.size();) {
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        // Taking the high surrogate's code, a pair counts 4 bytes, a lone surrogate 2, 中 2 and a
        // 1.
        const qsizetype width = text[at].unicode() < 0x80 ? 1 : 2 * units;
        if ((limit.characters >= 0 && characters + 1 > limit.characters) ||
            (limit.gbkBytes >= 0 && bytes + width > limit.gbkBytes))
            return text.left(at);
        ++characters;
        bytes += width;
        at += units;
    }
    return text;
}
