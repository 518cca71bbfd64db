#pragma once

#include <cstddef>
#include <cstdint>

// Byte blocks and the streams over them, in place of global memory and COM streams on global memory.
// A block is what GlobalAlloc hands out; a stream reads and writes a block from a position and keeps the
// block alive while it references it, so freeing a block that a stream still reads only drops the
// caller's handle (the memory goes with the stream's last release). Window thread only.

struct GlobalMemoryBlock;

namespace GlobalFlags {
constexpr uint32_t Fixed = 0x0000;
constexpr uint32_t Moveable = 0x0002;
constexpr uint32_t ZeroInit = 0x0040;
constexpr uint32_t Ptr = Fixed | ZeroInit;
} // namespace GlobalFlags

// A new zero-filled block of size bytes (every block of ours is zero-filled); null when size is negative.
GlobalMemoryBlock* GlobalAlloc(uint32_t flags, int64_t size);
// Releases the caller's handle; returns null on success and the block when it was null already.
GlobalMemoryBlock* GlobalFree(GlobalMemoryBlock* block);
// The block's bytes (null for a null or empty block); valid until the block is resized or freed.
void* GlobalLock(GlobalMemoryBlock* block);
bool GlobalUnlock(GlobalMemoryBlock* block);
int64_t GlobalSize(GlobalMemoryBlock* block);

// How many blocks are alive in the process: lets tests prove that a block is freed exactly once.
int64_t GlobalMemoryLiveBlocks();

// A reference-counted stream over one block. Writes past the end grow the block.
class BlockStream final
{
public:
    BlockStream(const BlockStream&) = delete;
    BlockStream& operator=(const BlockStream&) = delete;

    uint32_t AddRef();
    // The last release frees the stream, and the block too when the stream was made to delete it.
    uint32_t Release();

    // Reads at most size bytes from the position; *read (optional) receives the count.
    bool Read(void* buffer, uint32_t size, uint32_t* read);
    // Writes size bytes at the position; *written (optional) receives the count.
    bool Write(const void* buffer, uint32_t size, uint32_t* written);
    // origin 0 start, 1 current, 2 end; false (position unchanged) for a negative result.
    bool Seek(int64_t offset, int origin, uint64_t* newPosition);
    uint64_t Size() const;
    GlobalMemoryBlock* Block() const { return m_block; }

private:
    friend BlockStream* CreateStreamOnHGlobal(GlobalMemoryBlock*, bool);
    BlockStream(GlobalMemoryBlock* block, bool deleteOnRelease);
    ~BlockStream();

    GlobalMemoryBlock* m_block;
    bool m_deleteOnRelease;
    uint32_t m_references = 1;
    uint64_t m_position = 0;
};

// A stream with one reference over block (a new empty block of its own when block is null, always
// deleted on release). Null only when the block was already freed.
BlockStream* CreateStreamOnHGlobal(GlobalMemoryBlock* block, bool deleteOnRelease);
// The block behind a stream; null for a null stream.
GlobalMemoryBlock* GetHGlobalFromStream(BlockStream* stream);
