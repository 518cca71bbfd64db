#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>

class BlockStream;
struct GlobalMemoryBlock;

// A stream over a block of memory: the bytes of a picture loaded from memory, kept for the picture's
// lifetime, or an empty growing block that an encoder writes into. Owns its block and its stream
// reference; moved, never copied.
class MemoryStream final
{
public:
    MemoryStream() = default;
    ~MemoryStream();
    MemoryStream(MemoryStream&& other) noexcept;
    MemoryStream& operator=(MemoryStream&& other) noexcept;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // An empty stream that grows with every write; null when it cannot be made.
    BlockStream* CreateStream();
    // A zero-filled block of size bytes (default: the number of bytes) holding at most size of the
    // bytes, and a stream over it at position 0. A negative size makes nothing (status 2).
    BlockStream* CreateStream(const QByteArray& bytes, std::optional<int32_t> size = std::nullopt);
    // Releases the stream and frees the block, each exactly once; nothing when empty.
    void FreeStream();
    int32_t GetStreamSize() const;
    BlockStream* GetStream() const { return m_stream; }
    GlobalMemoryBlock* GetMemoryHandle() const { return m_memory; }
    // Takes over the caller's reference to stream and the block behind it; true when there is a block.
    bool AttachStream(BlockStream* stream);
    QByteArray GetStreamBytes() const;

private:
    GlobalMemoryBlock* m_memory = nullptr;
    mutable void* m_blockAddress = nullptr; // where GlobalLock last put the block
    BlockStream* m_stream = nullptr;
    bool m_streamOwnsBlock = false;
};
