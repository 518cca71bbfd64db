#pragma once

#include <QString>

// How the programs read numbers out of texts and write numbers into texts.

// A text read as a whole number: spaces in front are skipped, a sign is allowed, then the leading digits
// count and whatever follows them is ignored; a text without leading digits reads as 0. Values beyond the
// int range stop at its ends.
int LeadingInt(const QString& text);

// A text read as a number by its leading number (spaces in front skipped; sign, digits, a decimal point and
// an exponent allowed); an empty or non-numeric text reads as 0. Too large a number reads as an infinity.
double LeadingNumber(const QString& text);

// LeadingNumber for a whole-number field: the value cut toward zero, stopping at the ends of the int range.
int LeadingWholeNumber(const QString& text);

// A number placed into a text: plain decimal when it is whole, otherwise as printf "%.13g" writes it.
QString NumberText(double value);

// A non-negative number in decimal with one "0" in front when it is below 10 ("05", "10", "123").
QString ZeroPadded(int value);
