/*
 * Moves pixels between GDI bitmaps, other 图形 surfaces and this surface's memory DC, and reads and
 * rewrites that DC's bitmap as BMP data. Bitmap copies go through FromBitmap, which lends the
 * bitmap a temporary DC for the length of one copy, while surface copies blit straight from the
 * other surface's memory DC. Pixel access starts with PixelHeader, then ToBmpBytes reads the rows
 * with GetDIBits into a BMP, and GetPixels strips its headers. ToGrayscale and AdjustHsl edit
 * those bytes and hand them to WritePixels with a fresh header. Failed GDI calls append their text
 * through AppendFailure, and the bool methods then return false.
 */
#include "seat/graphics/surface/Surface.h"

#include <cstring>
#include <functional>

#include <QString>

#include "common/GbkCodec.h"
#include "common/files/CheckedSaveFile.h"
#include "seat/graphics/surface/HslConversion.h"
#include "seat/graphics/surface/SurfaceFailure.h"
#include "seat/winapi/imaging/codecs/BmpWriter.h"

namespace {

// Failure texts handed to AppendFailure; each names the GDI call whose zero result it reports.
const char TemporaryDcFailed[] = "创建用来存放的内存设备场景失败(CreateCompatibleDC()返回值为0)请检查图形是否创建成功";
const char BitmapSelectFailed[] = "将位图选入用来存放的内存设备场景失败(SelectObject()返回值为0)请检查图片是否创建成功";
const char BitmapCopyFailed[] =
    "将存放图片的内存设备场景内容复制到窗口设备场景失败(BitBlt()返回值为0)请检查图形是否创建成功";
const char BitmapTransparentFailed[] =
    "将存放图片的内存设备场景内容复制到窗口设备场景失败(TransparentBlt()返回值为0)请检查图形是否创建成功";
const char SurfaceCopyFailed[] = "将内存设备场景内容复制到窗口设备场景失败(BitBlt()返回值为0)请检查图形是否创建成功";
const char SurfaceTransparentFailed[] =
    "将内存设备场景内容复制到窗口设备场景失败(TransparentBlt()返回值为0)请检查图形是否创建成功";
const char SurfaceAlphaFailed[] =
    "将内存设备场景内容复制到窗口设备场景失败(AlphaBlend()返回值为0)请检查图形是否创建成功";
const char MirrorFailed[] = "变换设备场景失败(StretchBlt()返回值为0)";
const char AlphaOutOfRange[] = "透明度超出0-255的取值范围，请检查";
const char SaveFailed[] = "保存位图文件失败(写入文件出错)请检查文件名和文件夹是否可写";

// Length of the BMP file header plus the info header; GetPixels drops this many leading bytes from
// ToBmpBytes' result to keep only the pixel rows.
constexpr int HeaderSize = BmpFileHeaderSize + sizeof(BitmapInfoHeader);

// Selects the bitmap into a device context of its own for the copy, and takes it out again after.
bool FromBitmap(GdiDc* target,
                GdiBitmap* bitmap,
                const std::function<bool(GdiDc*, const BitmapRecord&)>& copy,
                const char* copyFailed)
{
    // The temporary DC is made compatible with target, but the copy lambdas write into m_memoryDc;
    // the temporary only serves as the source that holds the bitmap.
    GdiDc* temporary = CreateCompatibleDC(target);
    if (!temporary) {
        return AppendFailure(TemporaryDcFailed);
    }
    BitmapRecord record;
    // The record supplies the bitmap's width and height, which the copies fall back on when their
    // sizes are omitted.
    GetObject(bitmap, sizeof record, &record);
    GdiBitmap* old = SelectObject(temporary, bitmap);
    if (!old) {
        DeleteDC(temporary);
        return AppendFailure(BitmapSelectFailed);
    }
    const bool copied = copy(temporary, record);
    // Putting the old object back releases the bitmap from the temporary DC before that DC is
    // deleted, so the bitmap stays usable elsewhere; the copy's failure text is logged only after
    // this cleanup.
    SelectObject(temporary, old);
    DeleteDC(temporary);
    return copied ? true : AppendFailure(copyFailed);
}

} // namespace

// Copies from the bitmap into the memory DC at x, y, combined by rop. An omitted width or height
// takes the bitmap's own, so a 64×32 bitmap with both omitted copies 64×32 starting at sourceX,
// sourceY.
bool 图形::DrawBitmap(GdiBitmap* bitmap,
                      int32_t x,
                      int32_t y,
                      int32_t sourceX,
                      int32_t sourceY,
                      std::optional<int32_t> width,
                      std::optional<int32_t> height,
                      uint32_t rop)
{
    return FromBitmap(
        m_targetDc,
        bitmap,
        [&](GdiDc* temporary, const BitmapRecord& record) {
            return BitBlt(m_memoryDc,
                          x,
                          y,
                          width.value_or(record.bmWidth),
                          height.value_or(record.bmHeight),
                          temporary,
                          sourceX,
                          sourceY,
                          rop);
        },
        BitmapCopyFailed);
}

// Destination and source sizes default to the bitmap's size independently. With a 64×32 bitmap,
// width 128 and the source size omitted, the 64 source columns are stretched to 128. Pixels of the
// colour transparent are skipped.
bool 图形::DrawBitmapTransparent(GdiBitmap* bitmap,
                                 int32_t x,
                                 int32_t y,
                                 std::optional<int32_t> width,
                                 std::optional<int32_t> height,
                                 int32_t sourceX,
                                 int32_t sourceY,
                                 std::optional<int32_t> sourceWidth,
                                 std::optional<int32_t> sourceHeight,
                                 uint32_t transparent)
{
    return FromBitmap(
        m_targetDc,
        bitmap,
        [&](GdiDc* temporary, const BitmapRecord& record) {
            return TransparentBlt(m_memoryDc,
                                  x,
                                  y,
                                  width.value_or(record.bmWidth),
                                  height.value_or(record.bmHeight),
                                  temporary,
                                  sourceX,
                                  sourceY,
                                  sourceWidth.value_or(record.bmWidth),
                                  sourceHeight.value_or(record.bmHeight),
                                  transparent);
        },
        BitmapTransparentFailed);
}

// Mode 0 flips the box top to bottom, mode 1 left to right, and any other value both. With X 10, Y
// 20, Width 30 and Height 40, mode 0 copies to origin (10, 60) with extent 30 by -40. A failed
// copy is logged, and nothing is returned.
void 图形::Mirror(const Rect& box, int32_t mode)
{
    // A negative extent runs back from the far edge, so the mirrored copy lands on the box itself.
    const int32_t right = box.X + box.Width;
    const int32_t bottom = box.Y + box.Height;
    bool copied = false;
    if (mode == 0) {
        copied = StretchBlt(m_memoryDc,
                            box.X,
                            bottom,
                            box.Width,
                            -box.Height,
                            m_memoryDc,
                            box.X,
                            box.Y,
                            box.Width,
                            box.Height,
                            GdiRop::SrcCopy);
    } else if (mode == 1) {
        copied = StretchBlt(m_memoryDc,
                            right,
                            box.Y,
                            -box.Width,
                            box.Height,
                            m_memoryDc,
                            box.X,
                            box.Y,
                            box.Width,
                            box.Height,
                            GdiRop::SrcCopy);
    } else {
        copied = StretchBlt(m_memoryDc,
                            right,
                            bottom,
                            -box.Width,
                            -box.Height,
                            m_memoryDc,
                            box.X,
                            box.Y,
                            box.Width,
                            box.Height,
                            GdiRop::SrcCopy);
    }
    if (!copied) {
        AppendFailure(MirrorFailed);
    }
}

// Copies an area the size of GetWindowWidth by GetWindowHeight from the other surface's origin to
// this surface's origin.
bool 图形::CopyFromSurface(const 图形& other, uint32_t rop)
{
    if (!BitBlt(m_memoryDc, 0, 0, GetWindowWidth(), GetWindowHeight(), other.GetMemoryDc(), 0, 0, rop)) {
        return AppendFailure(SurfaceCopyFailed);
    }
    return true;
}

// Both rectangles are given in full, so the source may be stretched to fit the destination; pixels
// matching transparent are left out.
bool 图形::DrawSurfaceTransparent(const 图形& other,
                                  int32_t x,
                                  int32_t y,
                                  int32_t width,
                                  int32_t height,
                                  int32_t sourceX,
                                  int32_t sourceY,
                                  int32_t sourceWidth,
                                  int32_t sourceHeight,
                                  uint32_t transparent)
{
    if (!TransparentBlt(m_memoryDc,
                        x,
                        y,
                        width,
                        height,
                        other.GetMemoryDc(),
                        sourceX,
                        sourceY,
                        sourceWidth,
                        sourceHeight,
                        transparent)) {
        return AppendFailure(SurfaceTransparentFailed);
    }
    return true;
}

// The source always starts at the other surface's origin; only the destination position and size
// vary.
bool 图形::DrawSurface(const 图形& other, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop)
{
    if (!BitBlt(m_memoryDc, x, y, width, height, other.GetMemoryDc(), 0, 0, rop)) {
        return AppendFailure(SurfaceCopyFailed);
    }
    return true;
}

bool 图形::DrawSurfaceAlpha(const 图形& other, int32_t x, int32_t y, int32_t width, int32_t height, int32_t alpha)
{
    // The range is checked before the narrowing cast, so 300 fails here instead of wrapping to 44.
    if (alpha < 0 || alpha > 255) {
        return AppendFailure(AlphaOutOfRange);
    }
    BlendFunction blend;
    blend.SourceConstantAlpha = static_cast<uint8_t>(alpha);
    // Source and destination rectangles have the same size, so no stretching takes place.
    if (!AlphaBlend(m_memoryDc, x, y, width, height, other.GetMemoryDc(), 0, 0, width, height, blend)) {
        return AppendFailure(SurfaceAlphaFailed);
    }
    return true;
}

// With no scan lines and a null buffer, GetDIBits only fills the header with the bitmap's format
// and image size. Compression is then set to 0 (plain RGB), so the header describes uncompressed
// rows for both BmpFile and SetDIBits.
BitmapInfoHeader 图形::PixelHeader()
{
    BitmapInfoHeader header;
    header.biSize = sizeof header;
    GetDIBits(m_memoryDc, m_bitmap, 0, 0, nullptr, &header, 0);
    header.biCompression = 0;
    return header;
}

QByteArray 图形::ToBmpBytes()
{
    const BitmapInfoHeader header = PixelHeader();
    // GetDIBits receives a copy, so anything it writes into its header does not reach the header
    // placed in the file.
    BitmapInfoHeader reading = header;
    QByteArray pixels(static_cast<qsizetype>(header.biSizeImage), '\0');
    // A zero image size gives an empty buffer, so the read is skipped and the result holds headers
    // only.
    if (!pixels.isEmpty()) {
        GetDIBits(m_memoryDc, m_bitmap, 0, static_cast<uint32_t>(header.biHeight), pixels.data(), &reading, 0);
    }
    return BmpFile(header, QByteArray(), pixels);
}

QByteArray 图形::PixelsToBmpBytes(const QByteArray& pixels)
{
    return BmpFile(PixelHeader(), QByteArray(), pixels);
}

QByteArray 图形::GetPixels()
{
    // What remains are the rows in the format PixelHeader reports.
    return ToBmpBytes().mid(HeaderSize);
}

// Returns SetDIBits' count of scan lines written, or 0 when refused. For example, a header with
// biSizeImage 4000 and 3999 bytes of pixels returns 0 without writing.
int32_t 图形::WritePixels(const QByteArray& pixels, const BitmapInfoHeader& header)
{
    // The caller's bytes must cover every row the header describes; short ones are refused, not read past.
    if (header.biSizeImage == 0 || pixels.size() < static_cast<qsizetype>(header.biSizeImage)) {
        return 0;
    }
    return SetDIBits(m_memoryDc, m_bitmap, 0, static_cast<uint32_t>(header.biHeight), pixels.constData(), &header, 0);
}

int32_t 图形::SetPixels(const QByteArray& pixels)
{
    // Builds a BMP only to read back its info header at BmpFileHeaderSize, which is the header
    // PixelHeader gives. Pixels shorter than its image size make WritePixels return 0.
    const QByteArray image = PixelsToBmpBytes(pixels);
    BitmapInfoHeader header;
    std::memcpy(&header, image.constData() + BmpFileHeaderSize, sizeof header);
    return WritePixels(pixels, header);
}

bool 图形::SaveBmp(const QByteArray& fileName)
{
    // An empty name returns false without logging a failure.
    if (fileName.isEmpty()) {
        return false;
    }
    // The name holds GBK bytes and is decoded first; the whole image is then built by ToBmpBytes
    // before the file is written.
    if (!SaveWholeFile(Gbk::Decode(fileName), ToBmpBytes())) {
        return AppendFailure(SaveFailed);
    }
    return true;
}

void 图形::ToGrayscale()
{
    QByteArray bytes = GetPixels();
    // The bytes are taken as 4-byte groups whose first three bytes are colour. The fourth byte is
    // kept, and a tail shorter than 4 bytes is skipped.
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        auto* group = reinterpret_cast<uint8_t*>(bytes.data() + i);
        // The average truncates: bytes 30, 60 and 91 give 181 / 3 = 60.
        const auto grey = static_cast<uint8_t>((group[0] + group[1] + group[2]) / 3);
        group[0] = group[1] = group[2] = grey;
    }
    // The grey bytes go back with a fresh header from PixelHeader, which matches the format
    // GetPixels read.
    WritePixels(bytes, PixelHeader());
}

void 图形::AdjustHsl(float hueShift, float saturationShift, float lightnessShift)
{
    // No shift changes nothing: the conversions truncate, and a round trip would darken every pixel.
    if (hueShift == 0 && saturationShift == 0 && lightnessShift == 0) {
        return;
    }
    QByteArray bytes = GetPixels();
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        auto* group = reinterpret_cast<uint8_t*>(bytes.data() + i);
        // The bytes are blue, green, red: red is the third.
        HslColor hsl = RgbToHsl(RgbColor{group[2], group[1], group[0]});
        // Shifts are added in double and truncated toward zero. Hue 10 with shift 2.7 becomes 12,
        // while Hue 0 with shift -0.5 stays 0.
        hsl.Hue = static_cast<int32_t>(hsl.Hue + static_cast<double>(hueShift));
        hsl.Saturation = static_cast<int32_t>(hsl.Saturation + static_cast<double>(saturationShift));
        hsl.Lightness = static_cast<int32_t>(hsl.Lightness + static_cast<double>(lightnessShift));
        const RgbColor rgb = HslToRgb(hsl);
        // Only the low byte of each converted channel is kept.
        group[2] = static_cast<uint8_t>(rgb.Red & 0xFF);
        group[1] = static_cast<uint8_t>(rgb.Green & 0xFF);
        group[0] = static_cast<uint8_t>(rgb.Blue & 0xFF);
    }
    WritePixels(bytes, PixelHeader());
}
