/*
 * Creates, fills and frees the path and matrix objects that regions use. A path wraps a
 * QPainterPath whose fill rule comes from fillMode, and a matrix wraps an affine QTransform set
 * from six elements and read back in the same order. Every function returns InvalidParameter for a
 * null object or out-pointer; created objects go to the caller through the out-pointer and are
 * freed with the matching delete call.
 */
#include "seat/winapi/regions/GpPath.h"

GpStatus GdipCreatePath(int32_t fillMode, GpPath** path)
{
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    *path = nullptr;
    // The out-pointer is cleared before the mode check, so a bad mode such as 2 leaves *path null
    // rather than stale.
    if (fillMode != 0 && fillMode != 1) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpPath;
    // Mode 1 maps to Qt's nonzero winding rule and 0 to OddEvenFill, the alternate rule.
    created->path.setFillRule(fillMode == 1 ? Qt::WindingFill : Qt::OddEvenFill);
    *path = created;
    return GpStatus::Ok;
}

GpStatus GdipDeletePath(GpPath* path)
{
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    delete path;
    return GpStatus::Ok;
}

GpStatus GdipAddPathRectangle(GpPath* path, float x, float y, float width, float height)
{
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    path->path.addRect(x, y, width, height);
    return GpStatus::Ok;
}

GpStatus GdipAddPathEllipse(GpPath* path, float x, float y, float width, float height)
{
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    path->path.addEllipse(x, y, width, height);
    return GpStatus::Ok;
}

GpStatus GdipCreateMatrix(GpMatrix** matrix)
{
    if (!matrix) {
        return GpStatus::InvalidParameter;
    }
    *matrix = new GpMatrix;
    return GpStatus::Ok;
}

GpStatus GdipCreateMatrix2(float m11, float m12, float m21, float m22, float dx, float dy, GpMatrix** matrix)
{
    if (!matrix) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpMatrix;
    // The third column stays 0, 0, 1, which keeps the transform affine; (1, 0, 0, 1, 5, 7) maps
    // (2, 3) to (7, 10).
    created->transform.setMatrix(m11, m12, 0, m21, m22, 0, dx, dy, 1);
    *matrix = created;
    return GpStatus::Ok;
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix)
{
    if (!matrix) {
        return GpStatus::InvalidParameter;
    }
    delete matrix;
    return GpStatus::Ok;
}

GpStatus GdipGetMatrixElements(const GpMatrix* matrix, float* elements)
{
    if (!matrix || !elements) {
        return GpStatus::InvalidParameter;
    }
    const QTransform& t = matrix->transform;
    // Written in the order GdipCreateMatrix2 takes them, so the six values round-trip; elements
    // must hold at least six floats.
    const qreal values[6] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (int i = 0; i < 6; ++i) {
        elements[i] = static_cast<float>(values[i]);
    }
    return GpStatus::Ok;
}
