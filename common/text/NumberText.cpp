/*
 * Reads the leading number of a text by hand and formats numbers back into text. LeadingInt scans
 * digits into a capped 64-bit magnitude. LeadingNumber copies the longest numeric prefix into an
 * ASCII string and passes it to std::from_chars; LeadingWholeNumber truncates that result and
 * clamps it to int. Only the six ASCII blanks count as spaces, and only ASCII digits count as
 * digits.
 */
#include "common/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

qsizetype SkipSpaces(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

// NaN gives 0, and values at or beyond the int ends give those ends. Anything else is cut toward
// zero by the cast.
int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

int LeadingInt(const QString& text)
{
    qsizetype i = SkipSpaces(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The magnitude stops one past the int maximum, so that the int minimum still fits and nothing wraps.
    constexpr qint64 limit = -static_cast<qint64>(std::numeric_limits<int>::min());
    qint64 magnitude = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Capping at each step keeps the next product far inside qint64 however many digits
        // follow. "99999999999" stays at 2147483648 and returns 2147483647, while "-99999999999"
        // returns the int minimum.
        if (magnitude > limit)
            magnitude = limit;
    }
    if (negative)
        return static_cast<int>(-magnitude);
    return static_cast<int>(std::min<qint64>(magnitude, std::numeric_limits<int>::max()));
}

double LeadingNumber(const QString& text)
{
    qsizetype i = SkipSpaces(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Collect the longest prefix of the form digits[.digits][e[sign]digits] as ASCII; an exponent counts
    // only when digits follow it.
    std::string number;
    // The count covers digits on both sides of the point, so ".5" reads as 0.5 while "." or "-"
    // alone reads as 0.
    qsizetype digits = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i, ++digits)
        number += static_cast<char>(text[i].unicode());
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && IsAsciiDigit(text[i]); ++i, ++digits)
            number += static_cast<char>(text[i].unicode());
    }
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++].unicode());
        const qsizetype firstDigit = j;
        for (; j < text.size() && IsAsciiDigit(text[j]); ++j)
            exponent += static_cast<char>(text[j].unicode());
        // An exponent without digits is left out: "2e" and "2e+" read as 2, and "2e3" reads as
        // 2000.
        if (j > firstDigit)
            number += exponent;
    }
    // from_chars does not depend on the process locale (Qt sets it from the environment).
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Either far too large or far too small: tell them apart by the exponent's sign.
        const bool tiny = number.find("e-") != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

int LeadingWholeNumber(const QString& text)
{
    // The value is truncated before it is clamped: "-3.9" gives -3, and "1e12" gives the int
    // maximum.
    return ClampToInt(std::trunc(LeadingNumber(text)));
}

QString NumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0
    // Whole finite values print with no point or exponent, so 1e15 gives "1000000000000000". Other
    // values go to "%.13g", so 0.1 gives "0.1" and 1/3 gives "0.3333333333333".
    if (std::isfinite(value) && std::trunc(value) == value)
        return QString::number(value, 'f', 0);
    return QString::asprintf("%.13g", value);
}

QString ZeroPadded(int value)
{
    const QString digits = QString::number(value);
    // Only one zero is ever added: 5 gives "05", and 10 is the first value left alone.
    return value < 10 ? QStringLiteral("0") + digits : digits;
}
