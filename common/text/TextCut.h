#pragma once

#include <QString>

// How much of a text is kept: at most `characters` characters and at most `gbkBytes` bytes once encoded as
// GBK. A limit below 0 does not apply.
struct TextLimit
{
    qsizetype characters = -1;
    qsizetype gbkBytes = -1;
};

// The longest start of `text` within `limit`, ending on a whole character: a surrogate pair is kept or
// dropped as one. A character counts one GBK byte when it is ASCII and two otherwise (four for a pair),
// which never underestimates what the codec writes.
QString CutText(const QString& text, TextLimit limit);
