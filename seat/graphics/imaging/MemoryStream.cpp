/*
 * Wraps a global memory block and a stream over it in two ways. One is a growing block that the
 * stream itself owns and frees on its last release, used as an encoder's target. The other is a
 * block filled from caller bytes that this object frees, kept alive for a picture read from it.
 * m_streamOwnsBlock records which case holds, so FreeStream releases each part once. Moves hand
 * everything over and leave the source empty.
 */
#include "seat/graphics/imaging/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/imaging/memory/GlobalMemory.h"

MemoryStream::~MemoryStream()
{
    FreeStream();
}

// The source is left empty, so its destructor does nothing.
MemoryStream::MemoryStream(MemoryStream&& other) noexcept
    : m_memory(std::exchange(other.m_memory, nullptr))
    , m_blockAddress(std::exchange(other.m_blockAddress, nullptr))
    , m_stream(std::exchange(other.m_stream, nullptr))
    , m_streamOwnsBlock(std::exchange(other.m_streamOwnsBlock, false))
{
}

MemoryStream& MemoryStream::operator=(MemoryStream&& other) noexcept
{
    if (this != &other) {
        FreeStream();
        m_memory = std::exchange(other.m_memory, nullptr);
        m_blockAddress = std::exchange(other.m_blockAddress, nullptr);
        m_stream = std::exchange(other.m_stream, nullptr);
        m_streamOwnsBlock = std::exchange(other.m_streamOwnsBlock, false);
    }
    return *this;
}

BlockStream* MemoryStream::CreateStream()
{
    FreeStream();
    // Zero bytes and moveable, so the stream can grow the block as it is written. Passing true
    // hands the block to the stream.
    m_memory = GlobalAlloc(GlobalFlags::Moveable, 0);
    m_stream = CreateStreamOnHGlobal(m_memory, true);
    m_streamOwnsBlock = m_stream != nullptr;
    if (!m_stream) {
        // Without a stream nothing else would free the block.
        GlobalFree(m_memory);
        m_memory = nullptr;
    }
    return m_stream;
}

BlockStream* MemoryStream::CreateStream(const QByteArray& bytes, std::optional<int32_t> size)
{
    FreeStream();
    const int64_t blockSize = size ? *size : bytes.size();
    if (blockSize < 0) {
        Refused();
        return nullptr;
    }
    // With 10 bytes and size 4, the block is 4 bytes with the first 4 copied. With size 16, 10
    // bytes are copied and the last 6 stay as allocated.
    m_memory = GlobalAlloc(GlobalFlags::Ptr, blockSize);
    if (!m_memory) {
        return nullptr;
    }
    m_blockAddress = GlobalLock(m_memory);
    // false: the stream does not free the block, FreeStream does.
    m_stream = CreateStreamOnHGlobal(m_memory, false);
    m_streamOwnsBlock = false;
    const int64_t copied = std::min<int64_t>(blockSize, bytes.size());
    if (m_blockAddress && copied > 0) {
        std::memcpy(m_blockAddress, bytes.constData(), static_cast<size_t>(copied));
    }
    GlobalUnlock(m_memory);
    return m_stream;
}

void MemoryStream::FreeStream()
{
    if (!m_memory) {
        return;
    }
    // A block the stream owns goes with the stream's last release; any other is freed here, before the
    // release, so that the block is never freed twice.
    if (!m_streamOwnsBlock) {
        GlobalFree(m_memory);
    }
    if (m_stream) {
        m_stream->Release();
    }
    m_memory = nullptr;
    m_blockAddress = nullptr;
    m_stream = nullptr;
    m_streamOwnsBlock = false;
}

int32_t MemoryStream::GetStreamSize() const
{
    m_blockAddress = GlobalLock(m_memory);
    const int64_t size = GlobalSize(m_memory);
    GlobalUnlock(m_memory);
    // Larger blocks report INT32_MAX.
    return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

bool MemoryStream::AttachStream(BlockStream* stream)
{
    FreeStream();
    // The block is the stream's own. m_streamOwnsBlock stays false here.
    m_memory = GetHGlobalFromStream(stream);
    m_stream = stream;
    m_streamOwnsBlock = false;
    return m_memory != nullptr;
}

QByteArray MemoryStream::GetStreamBytes() const
{
    // Copies the whole allocated size under the lock. An empty or unlockable block gives empty
    // bytes.
    m_blockAddress = GlobalLock(m_memory);
    const int64_t size = GlobalSize(m_memory);
    QByteArray bytes;
    if (m_blockAddress && size > 0) {
        bytes = QByteArray(static_cast<const char*>(m_blockAddress), static_cast<qsizetype>(size));
    }
    GlobalUnlock(m_memory);
    return bytes;
}
