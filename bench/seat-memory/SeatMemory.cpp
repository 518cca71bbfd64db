// The seat program's memory with its marquee shown: starts the seat from a temporary program folder
// against a small counter on 127.0.0.1, sends it a marquee once it says hello, waits until the memory of
// the seat and all its child processes has settled and prints their proportional set sizes (PSS), one line
// per process and the sum. Run by bench/seat-memory/run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include "common/protocol/FrameCutter.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatFrame.h"

namespace {

// One line of the report: a process, its name, and its PSS in kB.
struct ProcessMemory
{
    qint64 pid = 0;
    QString name;
    qint64 pssKb = 0;
};

// Reads the rolled-up smaps line such as "Pss:   1234 kB": mid(4) drops the label, trimmed drops
// the spaces, and the first token is the number. It returns 0 when the file can't be read, so a
// process that has gone adds nothing to the sum.
qint64 PssKbOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// cmdline holds the arguments separated by NUL bytes; the name is the last path part of the first
// one plus any --type= argument, which tells apart processes started from one program, so
// "/opt/x/helper\0--type=gpu\0" gives "helper --type=gpu".
QString NameOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> parts = file.readAll().split('\0');
    QString name = QString::fromLocal8Bit(parts.value(0)).section(u'/', -1);
    for (const QByteArray& part : parts) {
        if (part.startsWith("--type="))
            name += u' ' + QString::fromLocal8Bit(part);
    }
    return name;
}

// The process and all its descendants.
QList<ProcessMemory> TreeOf(qint64 root)
{
    // Breadth-first: pending holds the pids still to visit, and each one's children are appended
    // after it.
    QList<ProcessMemory> tree;
    QList<qint64> pending{root};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeFirst();
        tree.append({pid, NameOf(pid), PssKbOf(pid)});
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        // Each thread's children file is read, because a child is listed under the thread that
        // started it.
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks.filePath(task + QStringLiteral("/children")));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& child : children.readAll().split(' ')) {
                // Empty parts, such as the one after a trailing space, are skipped.
                if (!child.trimmed().isEmpty())
                    pending.append(child.trimmed().toLongLong());
            }
        }
    }
    return tree;
}

qint64 SumKb(const QList<ProcessMemory>& tree)
{
    qint64 sum = 0;
    for (const ProcessMemory& p : tree)
        sum += p.pssKb;
    return sum;
}

// Twelve paragraphs, one for each machine number from 1 to 12.
QString Marquee()
{
    QString fragment;
    for (int i = 1; i <= 12; ++i)
        fragment += QStringLiteral("<p>恭喜 %1 号机 抽中 饮料一瓶</p>").arg(i);
    return fragment;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The seat program's path is required; the settle time in seconds is optional and defaults to
    // 8.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: SeatMemory <seat program> [seconds to settle]\n");
        return 2;
    }
    const int settleSeconds = args.value(2, QStringLiteral("8")).toInt();

    QTcpServer counter;
    // Port 0 lets the system choose a free port, which is then written into set.ini.
    if (!counter.listen(QHostAddress::LocalHost, 0))
        return 1;
    QTemporaryDir folder;
    const QString seat = folder.filePath(QStringLiteral("seat"));
    // The seat is copied so that it runs from the temporary folder, next to the set.ini written
    // there.
    if (!QFile::copy(args[1], seat))
        return 1;
    QFile::setPermissions(seat, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile ini(folder.filePath(QStringLiteral("set.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    // CRLF lines pointing the seat at this listener.
    ini.write(QStringLiteral("[set]\r\nserver=127.0.0.1\r\nport=%1\r\n").arg(counter.serverPort()).toLatin1());
    ini.close();

    // Its desktop launchers and single-instance names stay in the temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), folder.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    env.insert(QStringLiteral("XDG_DESKTOP_DIR"), folder.filePath(QStringLiteral("Desktop")));
    // Offscreen is used only when the caller hasn't chosen a platform.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(seat);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted())
        return 1;

    // The marquee is sent once, in reply to the first whole frame the seat sends (its hello), and
    // the clock restarts then, so settling and the 60 s limit are counted from the marquee.
    FrameCutter cutter(MaxFrameLengthFromSeat);
    bool sent = false;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&counter, &QTcpServer::newConnection, &counter, [&] {
        QTcpSocket* socket = counter.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            cutter.Feed(socket->readAll(), [&](const SeatFrameView&) {
                if (!sent) {
                    socket->write(SeatFrameBytes(MsgLotteryMarquee, TextBody(Marquee())));
                    sent = true;
                    clock.restart();
                }
            });
        });
    });

    // Settled: the marquee went out at least settleSeconds ago and the sum moved less than 1 MB over the
    // last two seconds.
    QList<qint64> sums;
    QList<ProcessMemory> tree;
    // The loop ends when the seat exits, when memory has settled, or 60 s after the marquee; until
    // the marquee goes out, it waits for as long as the seat runs.
    while (process.state() == QProcess::Running && (!sent || clock.elapsed() < 60000)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(100);
        if (!sent)
            continue;
        tree = TreeOf(process.processId());
        sums.append(SumKb(tree));
        // Samples come at least 100 ms apart, so the sample 19 places back lies about two seconds
        // earlier; 1024 kB is the 1 MB limit.
        if (sums.size() > 20 && clock.elapsed() > settleSeconds * 1000) {
            const qint64 recent = sums.last();
            const qint64 before = sums.at(sums.size() - 20);
            if (qAbs(recent - before) < 1024)
                break;
        }
    }
    QTextStream out(stdout);
    // Prints the tree from the last sample taken.
    for (const ProcessMemory& p : tree)
        out << QStringLiteral("%1  %2 kB  %3\n").arg(p.pid, 7).arg(p.pssKb, 8).arg(p.name);
    out << QStringLiteral("total PSS of the seat and its %1 child processes: %2 MB\n")
               .arg(tree.size() - 1)
               .arg(SumKb(tree) / 1024.0, 0, 'f', 1);
    out.flush();
    // Asks the seat to quit, and kills it if it hasn't finished after 5 s.
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    // Exits with 1 when the seat never sent a frame, so no marquee went out.
    return sent ? 0 : 1;
}
