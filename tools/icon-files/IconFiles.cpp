/*
 * Renders a drawing callback onto a transparent ARGB32 image with shape and text antialiasing, and
 * writes it as PNG, printing the program's name and the path on stderr when writing fails.
 */
#include "tools/icon-files/IconFiles.h"

#include <cstdio>

#include <QCoreApplication>
#include <QPainter>

QImage DrawIcon(int width, int height, const IconDrawing& draw)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    // Ends painting before the image is returned.
    painter.end();
    return image;
}

bool SaveIcon(const QString& path, int width, int height, const IconDrawing& draw)
{
    if (!DrawIcon(width, height, draw).save(path, "PNG")) {
        std::fprintf(
            stderr, "%s: cannot write %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(path));
        return false;
    }
    return true;
}
