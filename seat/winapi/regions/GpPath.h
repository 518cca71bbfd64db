#pragma once

#include <QPainterPath>
#include <QTransform>

#include "seat/winapi/GpTypes.h"

// Paths and matrices, as far as regions and transforms need them.

struct GpPath : GpObject
{
    QPainterPath path;
};

struct GpMatrix : GpObject
{
    QTransform transform;
};

// fillMode 0 alternate, 1 winding.
GpStatus GdipCreatePath(int32_t fillMode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipAddPathRectangle(GpPath* path, float x, float y, float width, float height);
GpStatus GdipAddPathEllipse(GpPath* path, float x, float y, float width, float height);

GpStatus GdipCreateMatrix(GpMatrix** matrix);
// The affine matrix [m11 m12; m21 m22; dx dy] that maps (x, y) to (m11 x + m21 y + dx, m12 x + m22 y + dy).
GpStatus GdipCreateMatrix2(float m11, float m12, float m21, float m22, float dx, float dy, GpMatrix** matrix);
GpStatus GdipDeleteMatrix(GpMatrix* matrix);
// elements receives m11, m12, m21, m22, dx, dy.
GpStatus GdipGetMatrixElements(const GpMatrix* matrix, float* elements);
