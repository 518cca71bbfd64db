// Arbitrary bytes as a goods picture from the counter, loaded both ways the seat loads pictures: as its shop
// page does (its check before the bytes are kept, then a pixmap of them fitted into the picture box), and
// through the class library's Image, which picks a decoder by the bytes' signature (PNG, JPEG, BMP, GIF,
// icons, TIFF, metafiles). Nothing may crash; a picture that loads has a size, every frame of it can be
// chosen or is refused with the frame before still shown (a frame is decoded when it is chosen, so a damaged
// one is found only then), and its pixels can be read.
//
// The work per input is bounded, so that the largest pictures the seat accepts (64 Mpixels a page, Qt's
// allocation limit for what Qt decodes) stay far inside the time limit of a run under the sanitizers, where
// most of a large picture's time goes into faulting in and clearing its canvases: every picture is loaded
// once through the class library and its first frame read, and the further frames and the thumbnail are
// taken while a budget of pixels covers them, which ordinary pictures do not spend.
//
// Input: the picture's bytes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSemaphore>
#include <QSize>
#include <QThreadPool>

#include "seat/app/pages/ShopPageWidget.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/codecs/GifCodec.h"
#include "seat/winapi/imaging/codecs/TiffCodec.h"

namespace {

// Enough frames and pixels to walk every decoder's output without a run taking long.
constexpr int32_t MaxFrames = 8;
constexpr int32_t PixelStep = 7;
// The pixels of the frames chosen and of the thumbnail's frame. The first frame is always read; a further
// frame is chosen, and the thumbnail made, only while what is left covers the frame shown: eight frames of a
// full HD screen or eight pages of an A4 scan at 200 dpi, and the thumbnail. A picture at Qt's limit
// (33.5 Mpixels) or the class library's (64) reads its first frame only, or one large frame after small ones.
constexpr int64_t PixelBudget = 36LL * 1024 * 1024;
// The shop page's picture box.
const QSize PictureBox(225, 150);

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The shop page: the bytes are kept only when it takes them for a picture, and shown as a pixmap, scaled
// down smoothly into the box when larger. The pixels read are the pixmap's own (no third decoding).
void LoadAsTheShopPage(const QByteArray& bytes)
{
    if (!ShopPageWidget::IsPicture(bytes))
        return;
    QPixmap picture;
    if (!picture.loadFromData(bytes))
        return;
    Check(picture.width() > 0 && picture.height() > 0);
    const QImage image = picture.toImage();
    Check(image.size() == picture.size());
    for (int y = 0; y < image.height(); y += std::max(1, image.height() / PixelStep))
        for (int x = 0; x < image.width(); x += std::max(1, image.width() / PixelStep))
            image.pixel(x, y);
    if (picture.width() > PictureBox.width() || picture.height() > PictureBox.height()) {
        const QPixmap fitted = picture.scaled(PictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        Check(fitted.width() <= PictureBox.width() && fitted.height() <= PictureBox.height());
    }
}

// The class library: the picture loads once; its frames are chosen and read, and its thumbnail made, while
// the budget lasts. False when the picture did not load.
bool LoadAsTheClassLibrary(const QByteArray& bytes)
{
    Image image;
    if (!image.LoadImageFromBytes(bytes))
        return false;
    Check(image.GetImageWidth() > 0 && image.GetImageHeight() > 0);
    image.GetImageRawFormat();
    image.GetImagePixelFormat();
    std::vector<int32_t> properties;
    image.GetPropertyIdList(properties);
    for (const int32_t id : properties) {
        ImagePropertyItem item;
        image.GetPropertyItem(id, item);
    }
    const auto shownPixels = [&image] { return int64_t(image.GetImageWidth()) * image.GetImageHeight(); };
    int64_t left = PixelBudget;
    bool first = true;
    std::vector<QByteArray> dimensions;
    image.GetFrameDimensionsList(dimensions);
    for (const QByteArray& dimension : dimensions) {
        const int32_t frames = image.GetFrameCount(dimension);
        for (int32_t frame = 0; frame < std::min(frames, MaxFrames) && (first || left >= shownPixels()); ++frame) {
            first = false;
            image.SelectActiveFrame(dimension, frame);
            const int32_t w = image.GetImageWidth();
            const int32_t h = image.GetImageHeight();
            Check(w > 0 && h > 0);
            for (int32_t y = 0; y < h; y += std::max(1, h / PixelStep))
                for (int32_t x = 0; x < w; x += std::max(1, w / PixelStep))
                    image.BitmapGetPixel(x, y);
            left -= int64_t(w) * h;
        }
    }
    Image thumbnail;
    if (left >= shownPixels() && image.GetImageThumbnail(16, 16, thumbnail))
        Check(thumbnail.GetImageWidth() == 16 && thumbnail.GetImageHeight() == 16);
    return true;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// libFuzzer runs an input a second time when it allocated more than it freed, to look for a leak: a large
// picture would cost twice. What Qt and the libraries set up once and keep is set up before the first input.

// Qt converts and scales large pictures on its global thread pool, in many small tasks at once. The pool
// starts a thread when work comes and ends it when idle, and keeps the room its queue grew to; a thread's
// start allocates what only its end frees. Here every thread starts and stays, and the queue grows to more
// tasks than a picture gives it while they are all busy.
void StartQtsThreads()
{
    constexpr int QueuedTasks = 4096;
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    static QSemaphore started;
    static QSemaphore go;
    static QSemaphore done;
    const int threads = pool->maxThreadCount();
    for (int k = 0; k < threads; ++k)
        pool->start([] {
            started.release();
            go.acquire();
        });
    started.acquire(threads);
    for (int k = 0; k < QueuedTasks; ++k)
        pool->start([] { done.release(); });
    go.release(threads);
    done.acquire(QueuedTasks);
}

// A small picture of each kind the seat decodes, run through both loadings: Qt loads its format plugins and
// the libraries set up their tables. Metafiles are played with a painter, whose first use sets up Qt's painting.
std::vector<QByteArray> FirstPictures()
{
    QImage dot(2, 2, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    std::vector<QByteArray> pictures;
    for (const char* format : {"png", "jpg", "bmp", "ico"})
        pictures.push_back(Encoded(dot, format));
    QByteArray gif;
    EncodeGif({{dot, 10}, {dot, 10}}, 0, gif);
    pictures.push_back(gif);
    QByteArray tiff;
    EncodeTiff({dot, dot}, 96, 96, tiff);
    pictures.push_back(tiff);
    return pictures;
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
    StartQtsThreads();
    QImage canvas(2, 2, QImage::Format_ARGB32_Premultiplied);
    QPainter(&canvas).fillRect(canvas.rect(), Qt::red);
    for (const QByteArray& picture : FirstPictures()) {
        LoadAsTheShopPage(picture);
        Check(LoadAsTheClassLibrary(picture));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LoadAsTheShopPage(bytes);
    LoadAsTheClassLibrary(bytes);
    return 0;
}
