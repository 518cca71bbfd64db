#pragma once

#include <cstdint>

#include <QByteArray>

#include "seat/graphics/surface/Surface.h"
#include "seat/winapi/gdi/GdiDc.h"

// A surface of a given size on a memory device context that the test owns (and frees after the surface).
class TestSurface final
{
public:
    TestSurface(int32_t width, int32_t height);
    ~TestSurface();
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    图形& operator*() { return m_surface; }
    图形* operator->() { return &m_surface; }

private:
    GdiDc* m_dc;
    图形 m_surface;
};

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | green << 8 | blue << 16;
}

// The failure text (written in UTF-8) as ErrorLogText holds it.
QByteArray FailureText(const char* utf8);
