/*
 * Keeps one connection's phase, its received bytes and its send queue behind a single mutex. The
 * phase only moves forward: Open turns Connecting into Open, and Shut ends it once. Reads Append
 * bytes, and the owner copies them out with Peek or Fetch as `m_head` moves ahead. Sends go
 * through Queue, and the caller told StartWriter runs the write loop, which calls TakeQueued and
 * then Written until TakeQueued returns false. Changes in capacity and in queued bytes are passed
 * on to the shared totals set by ShareReceivedTotal and ShareQueuedTotal.
 */
#include "platform/net/ConnectionState.h"

#include <algorithm>

#include <cstring>

bool ConnectionState::Open()
{
    std::lock_guard lock(m_mutex);
    if (m_phase != Phase::Connecting)
        return false;
    m_phase = Phase::Open;
    return true;
}

bool ConnectionState::Shut()
{
    std::lock_guard lock(m_mutex);
    if (m_phase == Phase::Shut)
        return false;
    m_phase = Phase::Shut;
    // Capacity is read before it is freed, so that Resized takes off exactly what this connection
    // added to the shared received total. Swapping with an empty vector gives the memory back,
    // which clear would not.
    const qsizetype held = ReceivedHeldLocked();
    std::vector<char>().swap(m_received);
    m_head = 0;
    Resized(held);
    m_queued.clear();
    // The bytes of a write under way leave the shared total here too, and Written clamps at zero
    // so they are not taken off twice.
    if (m_sharedTotal != nullptr)
        *m_sharedTotal -= m_queuedBytes;
    m_queuedBytes = 0;
    return true;
}

bool ConnectionState::IsOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_phase == Phase::Open;
}

qsizetype ConnectionState::Append(const char* data, qsizetype size)
{
    std::lock_guard lock(m_mutex);
    if (m_phase != Phase::Open)
        return 0;
    // Example: with head 600, size 1000, capacity 1024 and 100 more bytes, needed is 1100, which
    // is over 1024. The front is erased, leaving size 400 and head 0, so the 500 bytes fit without
    // a reserve.
    const qsizetype held = ReceivedHeldLocked();
    const std::size_t needed = m_received.size() + std::size_t(size);
    // Drop the fetched front before the buffer would grow, or once it is half the buffer, so that a
    // connection that keeps a partial message buffered holds only that message.
    if (m_head > 0 && (needed > m_received.capacity() || m_head >= qsizetype(m_received.size() / 2))) {
        m_received.erase(m_received.begin(), m_received.begin() + m_head);
        m_head = 0;
    }
    const std::size_t wanted = m_received.size() + std::size_t(size);
    if (wanted > m_received.capacity())
        m_received.reserve(std::max(wanted, m_received.capacity() + m_received.capacity() / 2));
    m_received.insert(m_received.end(), data, data + size);
    Resized(held);
    // Returns the bytes not yet fetched, not the buffer's size.
    return qsizetype(m_received.size()) - m_head;
}

bool ConnectionState::Fetch(char* buffer, qsizetype length)
{
    std::lock_guard lock(m_mutex);
    if (!CopyOut(buffer, length))
        return false;
    // CopyOut has already checked that length is at most the unread count, so `m_head` never
    // passes the size.
    m_head += length;
    if (m_head == qsizetype(m_received.size())) {
        // A small buffer is kept for the next message; a large one is given back, so that a connection
        // that sent one large message does not hold its size while it idles.
        const qsizetype held = ReceivedHeldLocked();
        if (m_received.capacity() > KeptReceiveBuffer)
            std::vector<char>().swap(m_received);
        else
            m_received.clear();
        m_head = 0;
        Resized(held);
    }
    return true;
}

qsizetype ConnectionState::ReceivedHeld() const
{
    std::lock_guard lock(m_mutex);
    return ReceivedHeldLocked();
}

qsizetype ConnectionState::ReceivedHeldLocked() const
{
    // Capacity is counted rather than size, because it is the memory actually held.
    return qsizetype(m_received.capacity());
}

void ConnectionState::Resized(qsizetype heldBefore)
{
    if (m_sharedReceived != nullptr)
        *m_sharedReceived += ReceivedHeldLocked() - heldBefore;
}

qsizetype ConnectionState::Available() const
{
    std::lock_guard lock(m_mutex);
    return m_phase == Phase::Open ? qsizetype(m_received.size()) - m_head : 0;
}

bool ConnectionState::Peek(char* buffer, qsizetype length) const
{
    std::lock_guard lock(m_mutex);
    return CopyOut(buffer, length);
}

bool ConnectionState::CopyOut(char* buffer, qsizetype length) const
{
    // A negative length, or one beyond the unread bytes, copies nothing and fails; zero succeeds.
    if (m_phase != Phase::Open || length < 0 || length > qsizetype(m_received.size()) - m_head)
        return false;
    if (length > 0)
        std::memcpy(buffer, m_received.data() + m_head, size_t(length));
    return true;
}

ConnectionState::Queued ConnectionState::Queue(std::initializer_list<QByteArrayView> parts)
{
    // The parts are joined outside the lock, so copying large sends does not block the
    // connection's other calls.
    qsizetype total = 0;
    for (const QByteArrayView& part : parts)
        total += part.size();
    QByteArray bytes;
    bytes.reserve(total);
    for (const QByteArrayView& part : parts)
        bytes.append(part);

    std::lock_guard lock(m_mutex);
    if (m_phase != Phase::Open)
        return Queued::Refused;
    if (bytes.isEmpty())
        return Queued::Queued;
    // On Overflow nothing is queued, and the totals are left unchanged.
    if (m_queuedBytes + bytes.size() > kMaxQueuedBytes)
        return Queued::Overflow;
    m_queuedBytes += bytes.size();
    if (m_sharedTotal != nullptr)
        *m_sharedTotal += bytes.size();
    m_queued.push_back(std::move(bytes));
    if (m_writing)
        return Queued::Queued;
    // Only the caller that gets StartWriter starts the loop. `m_writing` stays true until
    // TakeQueued finds the queue empty, which keeps one writer per connection.
    m_writing = true;
    return Queued::StartWriter;
}

bool ConnectionState::TakeQueued(std::vector<QByteArray>& batch)
{
    std::lock_guard lock(m_mutex);
    // Clearing `m_writing` under the same lock as the empty check means a Queue that comes after
    // sees it false and starts a new writer.
    if (m_phase != Phase::Open || m_queued.empty()) {
        m_writing = false;
        return false;
    }
    batch.swap(m_queued);
    m_queued.clear();
    return true;
}

void ConnectionState::Written(qsizetype bytes)
{
    std::lock_guard lock(m_mutex);
    // After Shut nothing counts any more: the bytes of a write under way were let go then.
    const qsizetype done = std::min(bytes, m_queuedBytes);
    m_queuedBytes -= done;
    if (m_sharedTotal != nullptr)
        *m_sharedTotal -= done;
}

qsizetype ConnectionState::QueuedBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_queuedBytes;
}

void ConnectionState::ShareQueuedTotal(std::atomic<qint64>* total)
{
    std::lock_guard lock(m_mutex);
    m_sharedTotal = total;
}

void ConnectionState::ShareReceivedTotal(std::atomic<qint64>* total)
{
    std::lock_guard lock(m_mutex);
    m_sharedReceived = total;
}

void ConnectionState::SetExtra(std::shared_ptr<void> extra)
{
    std::lock_guard lock(m_mutex);
    m_extra = std::move(extra);
}

std::shared_ptr<void> ConnectionState::Extra() const
{
    std::lock_guard lock(m_mutex);
    return m_extra;
}
