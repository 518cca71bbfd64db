#include "common/protocol/FrameContext.h"

#include <QtEndian>

FrameContext::FrameContext(qint32 maxLength) : m_maxLength(maxLength)
{
    Q_ASSERT(maxLength >= 1);
}

FrameContext::Step FrameContext::Take(const char* bytes, SeatFrameView& frame)
{
    if (m_failed)
        return Step::BadLength;
    if (m_state == 1) {
        const qint32 command = qFromLittleEndian<qint32>(bytes);
        const qint32 length = qFromLittleEndian<qint32>(bytes + 4);
        // Waiting for a body that is never sent, or buffering whatever a peer announces, would stall the
        // connection or exhaust memory; the owner closes the connection instead.
        if (length < 1 || length > m_maxLength) {
            m_failed = true;
            return Step::BadLength;
        }
        m_state = 0;
        m_needed = length;
        m_pendingCommand = command;
        return Step::HeaderRead;
    }
    frame.command = m_pendingCommand;
    frame.body = QByteArrayView(bytes, m_needed);
    m_state = 1;
    m_needed = SeatFrameHeaderSize;
    m_pendingCommand = 0;
    return Step::FrameComplete;
}

void FrameContext::Reset()
{
    m_state = 1;
    m_needed = SeatFrameHeaderSize;
    m_pendingCommand = 0;
    m_failed = false;
}
