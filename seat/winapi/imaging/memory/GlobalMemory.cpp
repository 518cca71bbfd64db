/*
 * Keeps byte blocks on the heap, each with a lock count, a count of streams over it and a freed
 * mark. Each BlockStream holds its own reference count and read/write position. A block is deleted
 * either by GlobalFree, when no stream references it, or by the destructor of its last stream once
 * it is marked freed. Both paths go through DeleteBlock, so liveBlocks drops once for each
 * deletion.
 */
#include "seat/winapi/imaging/memory/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <vector>

struct GlobalMemoryBlock
{
    std::vector<std::byte> bytes;
    uint32_t flags = 0;
    int locks = 0;
    int streams = 0;    // streams that reference the block
    bool freed = false; // the owner let go; the memory waits for the last stream
};

namespace {

// Goes up in GlobalAlloc and down only in DeleteBlock.
int64_t liveBlocks = 0;

void DeleteBlock(GlobalMemoryBlock* block)
{
    delete block;
    --liveBlocks;
}

} // namespace

GlobalMemoryBlock* GlobalAlloc(uint32_t flags, int64_t size)
{
    if (size < 0) {
        return nullptr;
    }
    auto* block = new GlobalMemoryBlock;
    // resize fills the new bytes with zeros, so every block starts zeroed whatever the flags say.
    block->bytes.resize(static_cast<size_t>(size));
    block->flags = flags;
    ++liveBlocks;
    return block;
}

// A block already marked freed comes back unchanged, which is the failure answer. When streams
// still reference the block it is only marked; the last stream's destructor deletes it.
GlobalMemoryBlock* GlobalFree(GlobalMemoryBlock* block)
{
    if (!block || block->freed) {
        return block;
    }
    if (block->streams > 0) {
        block->freed = true;
        return nullptr;
    }
    DeleteBlock(block);
    return nullptr;
}

void* GlobalLock(GlobalMemoryBlock* block)
{
    if (!block || block->bytes.empty()) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}

// Returns true while other locks remain. Locks do not stop GlobalFree or a stream write from
// freeing or moving the bytes.
bool GlobalUnlock(GlobalMemoryBlock* block)
{
    if (!block || block->locks == 0) {
        return false;
    }
    --block->locks;
    return block->locks > 0;
}

int64_t GlobalSize(GlobalMemoryBlock* block)
{
    return block ? static_cast<int64_t>(block->bytes.size()) : 0;
}

int64_t GlobalMemoryLiveBlocks()
{
    return liveBlocks;
}

BlockStream::BlockStream(GlobalMemoryBlock* block, bool deleteOnRelease)
    : m_block(block), m_deleteOnRelease(deleteOnRelease)
{
    ++m_block->streams;
}

// A stream made with deleteOnRelease marks the block freed even when its owner never called
// GlobalFree, so the block goes with the last stream over it.
BlockStream::~BlockStream()
{
    --m_block->streams;
    if (m_deleteOnRelease) {
        m_block->freed = true;
    }
    if (m_block->freed && m_block->streams == 0) {
        DeleteBlock(m_block);
    }
}

uint32_t BlockStream::AddRef()
{
    return ++m_references;
}

uint32_t BlockStream::Release()
{
    const uint32_t left = --m_references;
    if (left == 0) {
        delete this;
    }
    return left;
}

bool BlockStream::Read(void* buffer, uint32_t size, uint32_t* read)
{
    const uint64_t total = m_block->bytes.size();
    // After a Seek past the end, nothing is available: the read copies no bytes and still succeeds
    // with a count of 0.
    const uint64_t available = m_position < total ? total - m_position : 0;
    const uint64_t count = std::min<uint64_t>(size, available);
    if (count > 0) {
        if (!buffer) {
            return false;
        }
        std::memcpy(buffer, m_block->bytes.data() + m_position, count);
    }
    m_position += count;
    if (read) {
        *read = static_cast<uint32_t>(count);
    }
    return true;
}

bool BlockStream::Write(const void* buffer, uint32_t size, uint32_t* written)
{
    if (size > 0 && !buffer) {
        return false;
    }
    // Writing past the end grows the block, and any gap is zero-filled. For example, writing 2
    // bytes at position 10 into a 4-byte block gives 12 bytes, with bytes 4 to 9 zero.
    const uint64_t end = m_position + size;
    if (end > m_block->bytes.size()) {
        m_block->bytes.resize(end);
    }
    if (size > 0) {
        std::memcpy(m_block->bytes.data() + m_position, buffer, size);
    }
    m_position = end;
    if (written) {
        *written = size;
    }
    return true;
}

bool BlockStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    int64_t base = 0;
    if (origin == 1) {
        base = static_cast<int64_t>(m_position);
    } else if (origin == 2) {
        base = static_cast<int64_t>(m_block->bytes.size());
    } else if (origin != 0) {
        return false;
    }
    // Positions beyond the end are allowed; only a negative result is refused.
    if (base + offset < 0) {
        return false;
    }
    m_position = static_cast<uint64_t>(base + offset);
    if (newPosition) {
        *newPosition = m_position;
    }
    return true;
}

uint64_t BlockStream::Size() const
{
    return m_block->bytes.size();
}

BlockStream* CreateStreamOnHGlobal(GlobalMemoryBlock* block, bool deleteOnRelease)
{
    // The new empty block belongs to the stream alone, which is why it is always deleted on
    // release.
    if (!block) {
        return new BlockStream(GlobalAlloc(GlobalFlags::Moveable, 0), true);
    }
    if (block->freed) {
        return nullptr;
    }
    return new BlockStream(block, deleteOnRelease);
}

GlobalMemoryBlock* GetHGlobalFromStream(BlockStream* stream)
{
    return stream ? stream->Block() : nullptr;
}
