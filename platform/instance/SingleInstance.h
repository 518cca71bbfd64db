#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// Keeps a program to one running instance per user. The first instance takes a lock file and listens on a
// local socket; a later start finds the lock taken, hands its request (any bytes: the seat passes its page
// number) to the first over that socket and ends. The names are made from the program's window caption and
// the user, so two users on one machine each get their own instance; both live in $XDG_RUNTIME_DIR when it
// is set, in the temporary folder otherwise.
//
// Window thread only. The first instance needs a running event loop to receive requests.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    explicit SingleInstance(const QString& caption, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the first instance and listens for requests; also when the lock file
    // cannot be made at all. False when another live instance holds the lock; nothing is left behind then.
    bool Claim();

    // For a second instance: hands `request` to the first and waits until the first has taken it (at most
    // `timeoutMs`). Blocks without running the event loop: meant for a process that ends right after.
    // False when no first instance answered in time.
    bool Pass(const QByteArray& request, int timeoutMs = 3000) const;

    // The local socket's path and the lock file of `caption` for the current user.
    QString ServerName() const { return m_serverName; }
    QString LockFilePath() const { return m_lockPath; }

signals:
    // In the first instance: a later start passed `request`.
    void RequestReceived(const QByteArray& request);

private:
    void OnNewConnection();

    QString m_serverName;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
