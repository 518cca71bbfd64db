#include "common/protocol/FrameCutter.h"

namespace {

// A connection keeps a gathering buffer up to this size between frames; a larger one (after a picture)
// is released so that idle connections do not each hold up to the length cap.
constexpr qsizetype KeptPartialCapacity = 64 * 1024;

} // namespace

FrameCutter::FrameCutter(qint32 maxLength) : m_context(maxLength) {}

void FrameCutter::Reset()
{
    m_context.Reset();
    m_partial = QByteArray();
}

void FrameCutter::ClearPartial()
{
    if (m_partial.capacity() > KeptPartialCapacity)
        m_partial = QByteArray();
    else
        m_partial.resize(0);
}
