#pragma once

#include <QByteArray>
#include <QRgb>

// Multi-frame pictures made on the spot for the tests and the benchmark of multi-frame loading: animations
// whose frames are one pixel each on a screen of any size, ordinary animations of whole frames, and TIFFs
// whose pages share one strip or each have their own.

// A looping GIF of `frames` frames of one white pixel each on a black screen of width x height: frame k puts
// its dot at DotOf(k) and leaves the earlier dots in place, so frame k shows dots 0..k. Every tenth frame
// (k % 10 == 9) has no graphic control block; the others wait DotDelay(k) hundredths of a second.
QByteArray DotFramesGif(int width, int height, int frames);
int DotDelay(int frame);
struct Dot
{
    int x = 0;
    int y = 0;
};
Dot DotOf(int frame, int width, int height);

// The delay each frame of DotFramesGif is shown for, as a reader that takes a delay below 2 for 10 and a
// frame without its own delay for the one before it (the first for 10) reports it.
int ShownDotDelay(int frame);

// A looping GIF of `frames` whole frames of width x height, frame k filled with FullFrameColour(k) and shown
// for 5 hundredths of a second.
QByteArray FullFramesGif(int width, int height, int frames);
QRgb FullFrameColour(int frame);

// A TIFF of `pages` 8-bit grey pages of width x height, deflate-compressed. With sharedStrip every page reads
// the one strip of the first page (all black); otherwise page k has its own strip of grey PageGrey(k).
QByteArray GreyPagesTiff(int width, int height, int pages, bool sharedStrip);
int PageGrey(int page);
