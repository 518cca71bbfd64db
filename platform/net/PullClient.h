#pragma once

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

// The owner's side of a pull client. Callbacks run on a worker thread of the client, one at a time, in
// this order for each attempt that Start began: OnConnect and then OnReceive any number of times when
// the connection is made, and always exactly one OnClose at the end (also when the attempt fails).
class PullClientListener
{
public:
    virtual ~PullClientListener() = default;

    // Connected: Send works from now on. Nothing is read until this returns.
    virtual void OnConnect() = 0;
    // `available` bytes are buffered and not fetched yet, everything received so far; see PullServerListener.
    virtual void OnReceive(qsizetype available) = 0;
    // The attempt failed or the connection ended. The client is idle again already: Start may be called
    // from here (or from work this callback waits for) to try again.
    virtual void OnClose() = 0;
};

// A TCP client in the pull style, one connection at a time. All methods may be called from any thread;
// none of them waits for a worker thread, Stop excepted.
class PullClient
{
public:
    virtual ~PullClient() = default;

    // Begins connecting to a host name or IPv4 address and returns at once; the outcome arrives as
    // OnConnect or OnClose. False, with no callback to follow, when the host is empty or the client is
    // connecting or connected already (or stopping).
    virtual bool Start(const QString& host, quint16 port) = 0;
    // Ends the connection or attempt (OnClose follows) and joins the worker threads; the rules of
    // PullServer::Stop apply. Start may be called again afterwards.
    virtual void Stop() = 0;

    // Queues bytes and returns at once; sends go out in order. False while not connected.
    virtual bool Send(QByteArrayView bytes) = 0;
    // One gathered send: the parts go out back to back.
    virtual bool SendParts(std::initializer_list<QByteArrayView> parts) = 0;
    // Takes exactly `length` bytes from the front of the buffer; false, taking nothing, when fewer are
    // buffered or there is no connection. A length of 0 succeeds while connected.
    virtual bool Fetch(char* buffer, qsizetype length) = 0;
    // As Fetch, but the bytes stay buffered.
    virtual bool Peek(char* buffer, qsizetype length) const = 0;
};
