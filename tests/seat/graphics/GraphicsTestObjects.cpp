/*
 * Builds native GDI+ objects for tests and wraps them so each is released when its wrapper goes.
 * TestGraphics draws on its own 16×16 ARGB bitmap. NativeHolder calls the release function it was
 * given, and MakeBitmap fills a new bitmap pixel by pixel. GbkText turns a UTF-8 literal into the
 * GBK bytes the library's text calls take.
 */
#include "GraphicsTestObjects.h"

#include <QString>

#include "common/GbkCodec.h"
#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/regions/GpPath.h"

// m_bitmap is initialised before this body runs, so the graphics context is taken on a bitmap that
// already exists.
TestGraphics::TestGraphics() : m_bitmap(MakeBitmap(16, 16, GpPixelFormat::Argb32))
{
    GpGraphics* graphics = nullptr;
    GdipGetImageGraphicsContext(m_bitmap.ImageHandle(), &graphics);
    SetNativeHandle(graphics);
}

TestGraphics::~TestGraphics()
{
    // The graphics is deleted in the destructor body, which the language runs before m_bitmap is
    // destroyed.
    GdipDeleteGraphics(dynamic_cast<GpGraphics*>(GetNativeHandle()));
}

NativeHolder::NativeHolder(GpObject* object, std::function<void(GpObject*)> release) : m_release(std::move(release))
{
    SetNativeHandle(object);
}

NativeHolder::~NativeHolder()
{
    // The release runs only for a non-null handle, so a holder made with nullptr never calls its
    // function.
    if (GetNativeHandle()) {
        m_release(GetNativeHandle());
    }
}

NativeHolder IdentityMatrix()
{
    GpMatrix* matrix = nullptr;
    GdipCreateMatrix(&matrix);
    return NativeHolder(matrix, [](GpObject* o) { GdipDeleteMatrix(dynamic_cast<GpMatrix*>(o)); });
}

NativeHolder RectanglePath(float x, float y, float width, float height)
{
    GpPath* path = nullptr;
    GdipCreatePath(0, &path);
    GdipAddPathRectangle(path, x, y, width, height);
    return NativeHolder(path, [](GpObject* o) { GdipDeletePath(dynamic_cast<GpPath*>(o)); });
}

Image MakeBitmap(int32_t width, int32_t height, int32_t pixelFormat, const std::function<uint32_t(int, int)>& colour)
{
    GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(width, height, 0, pixelFormat, nullptr, &bitmap);
    // Indexed formats skip the colour loop and keep their pixels as created; every other format
    // has each pixel set from colour(x, y).
    if (pixelFormat != GpPixelFormat::Indexed8 && pixelFormat != GpPixelFormat::Indexed1) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                GdipBitmapSetPixel(bitmap, x, y, colour(x, y));
            }
        }
    }
    Image image;
    image.SetNativeHandle(bitmap);
    return image;
}

QByteArray GbkText(const char* utf8)
{
    return Gbk::Encode(QString::fromUtf8(utf8));
}
