/*
 * Implements ScratchBlock, a zero-filled block from GDI+'s allocator that is freed on destruction.
 */
#include "seat/graphics/base/WrapperSupport.h"

#include <cstring>
#include <new>

#include "seat/winapi/fonts/GpStartup.h"

// A zero size still allocates and clears one byte, so a null result always means failure and
// throws; Size() still reports 0.
ScratchBlock::ScratchBlock(size_t size) : m_data(GdipAlloc(size == 0 ? 1 : size)), m_size(size)
{
    if (!m_data) {
        throw std::bad_alloc();
    }
    std::memset(m_data, 0, size == 0 ? 1 : size);
}

ScratchBlock::~ScratchBlock()
{
    GdipFree(m_data);
}
