#pragma once

#include <cstdint>

#include <QByteArray>

class BlockStream;
struct GlobalMemoryBlock;

// The lighter twin of MemoryStream, with which the drop-shadow window loads its built-in pictures: a
// stream over a copy of some bytes. FreeStream frees only the block; the stream keeps the memory it
// reads alive until it is replaced or the object goes, so a picture loaded from it can never read freed
// memory. Moved, never copied.
class ByteStream final
{
public:
    ByteStream() = default;
    ~ByteStream();
    ByteStream(ByteStream&& other) noexcept;
    ByteStream& operator=(ByteStream&& other) noexcept;
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    void FreeStream();
    // A stream over an empty growing block.
    BlockStream* CreateStream();
    // A stream over a copy of bytes.
    BlockStream* CreateStream(const QByteArray& bytes);
    BlockStream* GetStream() const { return m_stream; }
    int32_t GetStreamSize() const;
    QByteArray GetStreamBytes() const;

private:
    void ReleaseStream();

    GlobalMemoryBlock* m_memory = nullptr;
    BlockStream* m_stream = nullptr;
};
