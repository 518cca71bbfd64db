#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

// What a connection's worker threads and its owner's threads share: the bytes received and not fetched
// yet, the bytes waiting to be written, whether the connection still takes sends, and the owner's value.
// Every method locks, and none of them waits for anything else, so the owner may call them while a worker
// thread of the same connection sits blocked in a callback.
class ConnectionState final
{
public:
    enum class Queued {
        Refused,     // not open: nothing was queued
        Queued,      // the writer already running will take it
        StartWriter, // the caller must start the writer
        Overflow,    // the peer has not taken what was queued before: nothing was queued, close it
    };

    // Bytes that may wait unwritten for one peer. A goods picture is well below this; a peer that stops
    // reading reaches it and is closed instead of growing our memory without end.
    static constexpr qsizetype kMaxQueuedBytes = 32 * 1024 * 1024;

    // Connecting → Open → Shut; Shut is final.
    // True when the connection is open now; false when it was shut first.
    bool Open();
    // Stops sends and fetches and drops what is buffered and queued (which stops counting against the
    // bounds at once, also a write under way). True only for the first call.
    bool Shut();
    bool IsOpen() const;

    // Receive side, called by the connection's reader only. Returns the bytes now available.
    qsizetype Append(const char* data, qsizetype size);
    // The memory the receive buffer takes now (its capacity): what a peer that sends only part of a message
    // makes us hold. 0 once shut.
    qsizetype ReceivedHeld() const;
    bool Fetch(char* buffer, qsizetype length);
    // Bytes received and not fetched yet.
    qsizetype Available() const;
    bool Peek(char* buffer, qsizetype length) const;

    Queued Queue(std::initializer_list<QByteArrayView> parts);
    // Moves everything queued into `batch` for one gathered write. False when nothing is queued (or the
    // connection is shut); the writer then stops, and the next Queue asks for a new one.
    bool TakeQueued(std::vector<QByteArray>& batch);
    // The writer reports each finished write, so that its bytes stop counting against the bound.
    void Written(qsizetype bytes);
    // Bytes queued or under way, not yet written.
    qsizetype QueuedBytes() const;
    // A count that this connection's queued bytes are added to and taken from, kept together with its own
    // (a server's total over all its connections); it must outlive this state. Set before the first Queue.
    void ShareQueuedTotal(std::atomic<qint64>* total);
    // The same for ReceivedHeld. Set before the first Append.
    void ShareReceivedTotal(std::atomic<qint64>* total);

    void SetExtra(std::shared_ptr<void> extra);
    std::shared_ptr<void> Extra() const;

private:
    // The receive buffer a connection keeps between messages; larger ones are given back when emptied.
    static constexpr std::size_t KeptReceiveBuffer = 64 * 1024;

    enum class Phase { Connecting, Open, Shut };

    bool CopyOut(char* buffer, qsizetype length) const;
    qsizetype ReceivedHeldLocked() const;
    // Under the mutex: passes a change of the receive buffer's capacity on to the shared total.
    void Resized(qsizetype heldBefore);

    mutable std::mutex m_mutex;
    Phase m_phase = Phase::Connecting;
    // A vector for its exact capacity: what it reports is what it holds, and it grows by the half only.
    std::vector<char> m_received;
    qsizetype m_head = 0; // bytes at the front of m_received that were fetched already
    std::vector<QByteArray> m_queued;
    qsizetype m_queuedBytes = 0; // queued, or taken by the write under way
    bool m_writing = false;
    std::atomic<qint64>* m_sharedTotal = nullptr;
    std::atomic<qint64>* m_sharedReceived = nullptr;
    std::shared_ptr<void> m_extra;
};
