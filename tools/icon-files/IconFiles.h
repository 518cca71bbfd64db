#pragma once

#include <functional>

#include <QImage>
#include <QString>

class QPainter;

// What the picture tools share: a picture drawn on a transparent ground and written as a PNG file.
using IconDrawing = std::function<void(QPainter&)>;

// A transparent 32-bit picture of width x height, drawn antialiased (shapes and text).
QImage DrawIcon(int width, int height, const IconDrawing& draw);

// Draws the picture and writes it to path as PNG; says on stderr which file could not be written.
bool SaveIcon(const QString& path, int width, int height, const IconDrawing& draw);
