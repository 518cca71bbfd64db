#pragma once

// Private to the Asio implementations: include only from their .cpp files.

#include <memory>
#include <system_error>
#include <vector>

#include <asio/buffer.hpp>
#include <asio/write.hpp>

#include <QByteArray>

// The write side of one socket, shared by the server's connections and the client's session: everything
// queued goes out as one gathered write, then the loop looks again, until nothing is left. `Stream` has
// `socket`, `state` (ConnectionState), `writing` (the batch under way) and `closed`; `onError` closes it.
// Runs on the stream's strand.
template <typename Stream, typename OnError>
void WriteQueued(const std::shared_ptr<Stream>& stream, OnError onError)
{
    stream->writing.clear();
    if (stream->closed || !stream->state.TakeQueued(stream->writing))
        return;
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(stream->writing.size());
    for (const QByteArray& bytes : stream->writing)
        buffers.push_back(asio::buffer(bytes.constData(), size_t(bytes.size())));
    asio::async_write(stream->socket, buffers, [stream, onError](std::error_code error, std::size_t written) {
        if (error) {
            onError(stream);
            return;
        }
        stream->state.Written(qsizetype(written));
        WriteQueued(stream, onError);
    });
}
