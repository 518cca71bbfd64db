#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>

#include "seat/graphics/base/GdiPlusObject.h"
#include "seat/graphics/imaging/Image.h"

// Wrappers that the class library does not have but its operations accept: a GDI+ Graphics on a bitmap
// (in place of the drawing surface), and any native object (a path, a matrix) held for a test, which
// deletes it through the given function.
class TestGraphics final : public GdiPlusObject
{
public:
    TestGraphics();
    ~TestGraphics() override;
    void OnNativeHandleSet(GpObject*) override {}

private:
    Image m_bitmap;
};

class NativeHolder final : public GdiPlusObject
{
public:
    NativeHolder(GpObject* object, std::function<void(GpObject*)> release);
    ~NativeHolder() override;
    void OnNativeHandleSet(GpObject*) override {}

private:
    std::function<void(GpObject*)> m_release;
};

NativeHolder IdentityMatrix();
NativeHolder RectanglePath(float x, float y, float width, float height);

// A new bitmap of the given GDI+ pixel format whose pixel (x, y) is colour(x, y) (ARGB).
Image MakeBitmap(
    int32_t width, int32_t height, int32_t pixelFormat, const std::function<uint32_t(int, int)>& colour = [](int, int) {
        return 0xFF000000u;
    });

// GBK text of a UTF-8 literal.
QByteArray GbkText(const char* utf8);
