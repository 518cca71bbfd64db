#include "platform/instance/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QtEndian>

namespace {

// A request travels as a 4-byte little-endian length and its bytes; the first instance answers one byte
// once it has handled it. Requests are small (a page number); anything larger is refused.
constexpr quint32 MaxRequestSize = 64 * 1024;
constexpr char Acknowledged = 1;

QString NameFor(const QString& caption)
{
    // The caption is Chinese and may hold any character: hash it into a plain file name.
    const QByteArray key = caption.toUtf8() + '\n' + QByteArray::number(quint64(::getuid()));
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("cafe-instance-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
}

// Where the lock and the socket live: the user's own runtime folder when the session has one, so that no
// other user can see, take or block the names there; the shared temporary folder otherwise.
QString InstanceFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

} // namespace

SingleInstance::SingleInstance(const QString& caption, QObject* parent)
    : QObject(parent)
    // A full path: QLocalServer would put a bare name into the temporary folder.
    , m_serverName(QDir(InstanceFolder()).filePath(NameFor(caption)))
    , m_lockPath(m_serverName + QStringLiteral(".lock"))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim()
{
    if (m_server)
        return true;
    auto lock = std::make_unique<QLockFile>(m_lockPath);
    // A lock left by a crashed instance is taken over (QLockFile checks that its process is gone); a lock
    // of a live instance is never broken, however old.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        // The lock file cannot be made at all (no temporary folder, no rights): better one instance too
        // many than a program that never starts.
        qWarning("SingleInstance: cannot create %s", qPrintable(m_lockPath));
        lock.reset();
    }

    // Only the lock holder may listen, so a socket file left behind belongs to a dead instance.
    QLocalServer::removeServer(m_serverName);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName)) {
        // Still the first instance: it just cannot be reached by later starts.
        qWarning("SingleInstance: cannot listen on %s", qPrintable(m_serverName));
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    m_server = server;
    m_lock = std::move(lock);
    return true;
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->property("handled").toBool())
                return;
            const QByteArray pending = socket->peek(socket->bytesAvailable());
            if (pending.size() < 4)
                return;
            const quint32 size = qFromLittleEndian<quint32>(pending.constData());
            if (size > MaxRequestSize) {
                socket->abort();
                return;
            }
            if (quint64(pending.size()) < 4 + quint64(size))
                return;
            socket->read(4);
            const QByteArray request = socket->read(size);
            socket->setProperty("handled", true);
            // The handler may run a nested event loop (a message box) in which a peer that gave up is deleted.
            QPointer<QLocalSocket> guard(socket);
            emit RequestReceived(request);
            if (!guard)
                return;
            socket->write(&Acknowledged, 1);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::Pass(const QByteArray& request, int timeoutMs) const
{
    if (quint32(request.size()) > MaxRequestSize)
        return false;
    QByteArray frame(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(request.size()), frame.data());
    frame += request;

    // The first instance takes its lock a moment before it listens: keep trying until the deadline.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }

    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Acknowledged;
}
