// Arbitrary bytes as a goods picture from the counter, loaded both ways the seat loads pictures: as its shop
// page does (its check before the bytes are kept, a pixmap shows them fitted into the picture box),
// and through the class library's Image, which picks a decoder by the bytes' signature (PNG, JPEG, BMP, GIF,
// icons, TIFF, metafiles). Nothing may crash; a picture that loads has a size, every frame of it can be
// chosen or is refused with the frame before still shown (a frame is decoded when it is chosen, so a damaged
// one is found only then), and its pixels can be read.
//
// Input: the picture's bytes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include "seat/app/pages/ShopPageWidget.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/imaging/Image.h"

namespace {

// Enough frames and pixels to walk every decoder's output without a run taking long.
constexpr int32_t MaxFrames = 8;
constexpr int32_t PixelStep = 7;
// The shop page's picture box.
const QSize PictureBox(225, 150);

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The shop page: the bytes are kept only when it takes them for a picture, and shown as a pixmap, scaled
// down smoothly into the box when larger.
void LoadAsTheShopPage(const QByteArray& bytes)
{
    if (!ShopPageWidget::IsPicture(bytes))
        return;
    const QImage image = QImage::fromData(bytes);
    Check(!image.isNull());
    Check(image.width() > 0 && image.height() > 0);
    for (int y = 0; y < image.height(); y += std::max(1, image.height() / PixelStep))
        for (int x = 0; x < image.width(); x += std::max(1, image.width() / PixelStep))
            image.pixel(x, y);
    QPixmap picture;
    if (!picture.loadFromData(bytes))
        return;
    Check(picture.width() > 0 && picture.height() > 0);
    if (picture.width() > PictureBox.width() || picture.height() > PictureBox.height()) {
        const QPixmap fitted = picture.scaled(PictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        Check(fitted.width() <= PictureBox.width() && fitted.height() <= PictureBox.height());
    }
}

} // namespace

// fontconfig keeps what it allocates for its configuration until the process ends; that is not a leak of the
// decoders under test.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Metafiles are played onto a picture, which needs the GUI side of Qt (off screen here).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    InitGdiPlusClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LoadAsTheShopPage(bytes);
    Image image;
    if (!image.LoadImageFromBytes(bytes))
        return 0;
    const int32_t width = image.GetImageWidth();
    const int32_t height = image.GetImageHeight();
    Check(width > 0 && height > 0);
    image.GetImageRawFormat();
    image.GetImagePixelFormat();
    std::vector<int32_t> properties;
    image.GetPropertyIdList(properties);
    for (const int32_t id : properties) {
        ImagePropertyItem item;
        image.GetPropertyItem(id, item);
    }
    std::vector<QByteArray> dimensions;
    image.GetFrameDimensionsList(dimensions);
    for (const QByteArray& dimension : dimensions) {
        const int32_t frames = image.GetFrameCount(dimension);
        for (int32_t frame = 0; frame < std::min(frames, MaxFrames); ++frame) {
            image.SelectActiveFrame(dimension, frame);
            const int32_t w = image.GetImageWidth();
            const int32_t h = image.GetImageHeight();
            Check(w > 0 && h > 0);
            for (int32_t y = 0; y < h; y += std::max(1, h / PixelStep))
                for (int32_t x = 0; x < w; x += std::max(1, w / PixelStep))
                    image.BitmapGetPixel(x, y);
        }
    }
    Image thumbnail;
    if (image.GetImageThumbnail(16, 16, thumbnail))
        Check(thumbnail.GetImageWidth() == 16 && thumbnail.GetImageHeight() == 16);
    return 0;
}
