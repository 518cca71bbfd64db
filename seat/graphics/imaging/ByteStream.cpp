/*
 * Owns a global memory block and a stream object built over it. CreateStream drops both before
 * making new ones, and size and byte reads go to the block itself rather than to the stream. Moves
 * take both pointers and leave the source empty.
 */
#include "seat/graphics/imaging/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "seat/winapi/imaging/memory/GlobalMemory.h"

ByteStream::~ByteStream()
{
    FreeStream();
    ReleaseStream();
}

ByteStream::ByteStream(ByteStream&& other) noexcept
    : m_memory(std::exchange(other.m_memory, nullptr)), m_stream(std::exchange(other.m_stream, nullptr))
{
}

ByteStream& ByteStream::operator=(ByteStream&& other) noexcept
{
    if (this != &other) {
        FreeStream();
        ReleaseStream();
        m_memory = std::exchange(other.m_memory, nullptr);
        m_stream = std::exchange(other.m_stream, nullptr);
    }
    return *this;
}

void ByteStream::FreeStream()
{
    if (m_memory) {
        // m_memory is cleared so that a second FreeStream, or the destructor, does nothing.
        GlobalFree(m_memory);
        m_memory = nullptr;
    }
}

void ByteStream::ReleaseStream()
{
    if (m_stream) {
        m_stream->Release();
        m_stream = nullptr;
    }
}

BlockStream* ByteStream::CreateStream()
{
    FreeStream();
    ReleaseStream();
    m_memory = GlobalAlloc(GlobalFlags::Moveable, 0);
    m_stream = CreateStreamOnHGlobal(m_memory, true);
    return m_stream;
}

BlockStream* ByteStream::CreateStream(const QByteArray& bytes)
{
    FreeStream();
    ReleaseStream();
    // The block is fixed and exactly the size of bytes; if it cannot be locked the copy is skipped
    // and the block's contents stay unset.
    m_memory = GlobalAlloc(GlobalFlags::Fixed, bytes.size());
    void* address = GlobalLock(m_memory);
    if (address) {
        std::memcpy(address, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    GlobalUnlock(m_memory);
    m_stream = CreateStreamOnHGlobal(m_memory, false);
    return m_stream;
}

int32_t ByteStream::GetStreamSize() const
{
    // GlobalSize is clamped, so a block over 2 GiB reports INT32_MAX instead of wrapping to a
    // negative number.
    return static_cast<int32_t>(std::min<int64_t>(GlobalSize(m_memory), INT32_MAX));
}

QByteArray ByteStream::GetStreamBytes() const
{
    const int32_t size = GetStreamSize();
    void* address = GlobalLock(m_memory);
    QByteArray bytes;
    // A failed lock or a zero size gives an empty array.
    if (address && size > 0) {
        bytes = QByteArray(static_cast<const char*>(address), size);
    }
    GlobalUnlock(m_memory);
    return bytes;
}
