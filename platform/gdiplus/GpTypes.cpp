/*
 * Gives GpObject, the base of GpGraphics, its destructor out of line.
 */
#include "platform/gdiplus/GpTypes.h"

GpObject::~GpObject() = default;
