/*
 * Gives GpObject's virtual destructor its one out-of-line definition.
 */
#include "seat/winapi/GpTypes.h"

GpObject::~GpObject() = default;
