/*
 * Plain value records laid out like the matching GDI+ structures; each starts as all zeros and
 * compares equal member by member through the defaulted operator.
 */
#pragma once

#include <cstdint>

// The records that mirror GDI+ structures, one field per structure member in the structure's order.

struct PointF
{
    // Float members compare exactly: 0.0 and -0.0 are equal, and a NaN member makes a record
    // unequal even to itself.
    float X = 0;
    float Y = 0;
    bool operator==(const PointF&) const = default;
};

struct Point
{
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Point&) const = default;
};

struct SizeF
{
    float Width = 0;
    float Height = 0;
    bool operator==(const SizeF&) const = default;
};

struct RectF
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    bool operator==(const RectF&) const = default;
};

struct Rect
{
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const Rect&) const = default;
};

struct CharacterRange
{
    // First is the index of the range's first character and Length the number of characters from
    // there.
    int32_t First = 0;
    int32_t Length = 0;
    bool operator==(const CharacterRange&) const = default;
};
