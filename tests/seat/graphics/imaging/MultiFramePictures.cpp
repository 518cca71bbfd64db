/*
 * Builds test pictures in memory. Dot animations are written as GIF bytes directly, whole-frame
 * animations go through EncodeGif, and TIFFs are assembled from deflated grey strips followed by a
 * chain of directories. All fields are written little-endian by the Append helpers. The colour,
 * grey and dot helpers are shared with the tests, which compute expected pixels and delays from
 * them.
 */
#include "tests/seat/graphics/imaging/MultiFramePictures.h"

#include <vector>

#include <QImage>
#include <QtEndian>

#include "seat/winapi/imaging/codecs/GifCodec.h"

namespace {

// qToLittleEndian fixes the byte order whatever the host's is.
void AppendShort(QByteArray& bytes, int value)
{
    char field[2];
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(value), field);
    bytes.append(field, 2);
}

void AppendLong(QByteArray& bytes, uint32_t value)
{
    char field[4];
    qToLittleEndian<uint32_t>(value, field);
    bytes.append(field, 4);
}

// One twelve-byte directory entry; a short value sits in the first two bytes of the value field.
void AppendEntry(QByteArray& bytes, int tag, int type, uint32_t value)
{
    AppendShort(bytes, tag);
    AppendShort(bytes, type);
    // Every entry has a count of 1.
    AppendLong(bytes, 1);
    if (type == 3) {
        AppendShort(bytes, static_cast<int>(value));
        // The zero pad keeps the value field four bytes wide, so every entry stays twelve bytes.
        AppendShort(bytes, 0);
    } else {
        AppendLong(bytes, value);
    }
}

// A strip of width x height grey pixels, deflated as TIFF expects (a zlib stream).
QByteArray GreyStrip(int width, int height, int grey)
{
    const QByteArray pixels(static_cast<qsizetype>(width) * height, static_cast<char>(grey));
    return qCompress(pixels, 9).mid(4); // qCompress puts the length first
}

} // namespace

int DotDelay(int frame)
{
    return frame % 7; // 0 and 1 among them
}

Dot DotOf(int frame, int width, int height)
{
    // With width 40 and height 30, frame 45 lands at (5, 1), and frame 1200 wraps back to (0, 0).
    return Dot{frame % width, (frame / width) % height};
}

int ShownDotDelay(int frame)
{
    // Replays frames 0..frame and keeps the last delay set. Frame 3 gives 3. Frame 8 has DotDelay
    // 1, so it shows 10. Frame 9 has no delay of its own and keeps that 10. Frame 0 has DotDelay
    // 0, so it also shows 10.
    int shown = 10;
    for (int k = 0; k <= frame; ++k) {
        if (k % 10 != 9) {
            shown = DotDelay(k) < 2 ? 10 : DotDelay(k);
        }
    }
    return shown;
}

QByteArray DotFramesGif(int width, int height, int frames)
{
    QByteArray gif("GIF89a");
    AppendShort(gif, width);
    AppendShort(gif, height);
    gif.append("\x80\x00\x00", 3);                                 // a global palette of two colours
    gif.append("\x00\x00\x00\xFF\xFF\xFF", 6);                     // black, white
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (int frame = 0; frame < frames; ++frame) {
        // This skip must match the k % 10 != 9 test in ShownDotDelay.
        if (frame % 10 != 9) {
            gif.append("\x21\xF9\x04\x04", 4); // leave the frame in place
            AppendShort(gif, DotDelay(frame));
            gif.append("\x00\x00", 2);
        }
        const Dot dot = DotOf(frame, width, height);
        // Each frame's image is placed at its dot's coordinates, so only one pixel is encoded per
        // frame.
        gif.append('\x2C');
        AppendShort(gif, dot.x);
        AppendShort(gif, dot.y);
        gif.append("\x01\x00\x01\x00\x00", 5);
        gif.append("\x02\x02\x4C\x01\x00", 5); // one pixel of colour 1
    }
    gif.append('\x3B');
    return gif;
}

QRgb FullFrameColour(int frame)
{
    // Frame 0 is black, and each channel steps by its own multiplier modulo 256, so neighbouring
    // frames differ.
    return qRgb((frame * 37) % 256, (frame * 91) % 256, (frame * 13) % 256);
}

QByteArray FullFramesGif(int width, int height, int frames)
{
    std::vector<GifFrame> all;
    for (int frame = 0; frame < frames; ++frame) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(FullFrameColour(frame));
        all.push_back(GifFrame{image, 5});
    }
    QByteArray gif;
    EncodeGif(all, 0, gif);
    return gif;
}

int PageGrey(int page)
{
    // Page 0 gives 20 and page 1 gives 60; page 6 wraps to 4.
    return (page * 40 + 20) % 256;
}

QByteArray GreyPagesTiff(int width, int height, int pages, bool sharedStrip)
{
    std::vector<QByteArray> strips;
    // A shared strip means one black strip is compressed however many pages there are.
    for (int page = 0; page < (sharedStrip ? 1 : pages); ++page) {
        strips.push_back(GreyStrip(width, height, sharedStrip ? 0 : PageGrey(page)));
    }
    QByteArray tiff("II*\0", 4);
    AppendLong(tiff, 0); // the first directory's offset, filled in below
    std::vector<uint32_t> offsets;
    for (const QByteArray& strip : strips) {
        // The offset is recorded before appending; odd lengths are padded so the next strip or
        // directory starts at an even offset.
        offsets.push_back(static_cast<uint32_t>(tiff.size()));
        tiff.append(strip);
        if (tiff.size() % 2) {
            tiff.append('\0');
        }
    }
    // The directories follow the strips, so the header's first-directory offset is patched only
    // once they are placed.
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(tiff.size()), tiff.data() + 4);
    // This count must equal the number of AppendEntry calls below.
    constexpr int Entries = 9;
    for (int page = 0; page < pages; ++page) {
        const std::size_t strip = sharedStrip ? 0 : static_cast<std::size_t>(page);
        AppendShort(tiff, Entries);
        AppendEntry(tiff, 256, 4, static_cast<uint32_t>(width));
        AppendEntry(tiff, 257, 4, static_cast<uint32_t>(height));
        AppendEntry(tiff, 258, 3, 8);
        AppendEntry(tiff, 259, 3, 8); // deflate
        AppendEntry(tiff, 262, 3, 1); // black is zero
        AppendEntry(tiff, 273, 4, offsets[strip]);
        AppendEntry(tiff, 277, 3, 1);
        AppendEntry(tiff, 278, 4, static_cast<uint32_t>(height));
        AppendEntry(tiff, 279, 4, static_cast<uint32_t>(strips[strip].size()));
        // The size plus 4 skips this offset field itself, so each directory (2 + 9 × 12 + 4 = 114
        // bytes) points to the next one; the last page writes 0 to end the chain.
        AppendLong(tiff, page + 1 < pages ? static_cast<uint32_t>(tiff.size() + 4) : 0); // the next directory follows
    }
    return tiff;
}
