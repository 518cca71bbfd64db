#pragma once

#include <cstddef>

#include "seat/winapi/GpTypes.h"

// Start-up of the layer: loads our font family aliases (宋体, 微软雅黑) into fontconfig. The layer works
// without it (the font calls load the aliases themselves); it exists so that start-up reads as on the
// original platform and is counted.

struct GdiplusStartupInput
{
    uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    int32_t SuppressBackgroundThread = 0;
    int32_t SuppressExternalCodecs = 0;
};

struct GdiplusSession;
using GdiplusToken = GdiplusSession*;

// Version other than 1: UnsupportedGdiplusVersion. The token stays valid until the process ends.
GpStatus GdiplusStartup(GdiplusToken* token, const GdiplusStartupInput* input, void* output);
// How many start-ups succeeded in this process.
int GdiplusStartCount();

void* GdipAlloc(size_t size);
void GdipFree(void* pointer);
