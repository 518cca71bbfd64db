// Draws the eight pictures of the seat's drop shadow: four 20 × 20 corners and four edges (10 × 5 for the
// left and right, 5 × 10 for the top and bottom). The shadowed window's box starts 10 pixels in from the
// shadow's outer edge, so each picture is transparent where it lies over the window and fades out toward
// the outside. Run by tools/shadow-pictures/run, which writes them under data/seat/shadow/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Border = 10;
constexpr double MaxAlpha = 72.0;

// The shadow's strength at a distance from the window's box: soft, fading to nothing at the border.
int AlphaAt(double distance)
{
    if (distance <= 0)
        return 0; // over the window itself
    const double t = std::clamp(1.0 - distance / Border, 0.0, 1.0);
    return static_cast<int>(std::lround(MaxAlpha * t * t));
}

// A picture whose pixel (x, y) lies dx, dy outside the window's box, as the two functions say.
template <typename Dx, typename Dy> QImage Draw(int width, int height, Dx dx, Dy dy)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double ox = std::max(0.0, dx(x + 0.5));
            const double oy = std::max(0.0, dy(y + 0.5));
            const int alpha = (ox == 0 && oy == 0) ? 0 : AlphaAt(std::hypot(ox, oy));
            image.setPixel(x, y, qRgba(0, 0, 0, alpha));
        }
    }
    return image;
}

// Outside the box toward the low side (left or top) and toward the high side (right or bottom).
double Low(double p)
{
    return Border - p;
}
double High(double p)
{
    return p - Border;
}
double Inside(double)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const struct
    {
        const char* name;
        QImage image;
    } pictures[] = {
        {"top-left.png", Draw(20, 20, Low, Low)},
        {"left.png", Draw(10, 5, Low, Inside)},
        {"bottom-left.png", Draw(20, 20, Low, High)},
        {"bottom.png", Draw(5, 10, Inside, [](double p) { return p; })},
        {"bottom-right.png", Draw(20, 20, High, High)},
        {"right.png",
         Draw(
             10, 5, [](double p) { return p; }, Inside)},
        {"top-right.png", Draw(20, 20, High, Low)},
        {"top.png", Draw(5, 10, Inside, Low)},
    };
    for (const auto& picture : pictures) {
        if (!picture.image.save(out.filePath(QString::fromLatin1(picture.name)), "PNG"))
            return 1;
    }
    return 0;
}
