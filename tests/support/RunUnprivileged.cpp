/*
 * Runs checks as an ordinary user even under root. A non-root process runs `work` directly. Root
 * forks a child that drops to nobody for good, checks that it can read the files listed in
 * `reads`, runs `work`, and exits with a code judged only on the gtest results it added. Setup
 * trouble goes through a pipe, with exit code CannotRun. The parent reads the pipe to its end and
 * reaps the child. It then turns a signal or a nonzero code into a failure, and CannotRun into a
 * skip that carries the piped reason.
 */
#include "tests/support/RunUnprivileged.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>

namespace {

// How the child ended, besides 0 (every check held).
constexpr int ChecksFailed = 1;
// Exit code 2 means `work` threw. CannotRun must differ from both 1 and 2, because the parent
// reads it as a skip.
constexpr int Threw = 2;
constexpr int CannotRun = 77; // why is on the pipe

// errno is read at the time of this call, so it must come right after the call that failed. For
// example, "setgroups: Operation not permitted".
std::string Failed(const char* call)
{
    return std::string(call) + ": " + std::strerror(errno);
}

// Makes this process the user for good. Empty when it took, otherwise why not.
std::string BecomeForGood(uid_t uid, gid_t gid)
{
    // The supplementary groups and the gid are dropped while the process is still root, because
    // after setuid it could no longer change them.
    if (::setgroups(0, nullptr) != 0)
        return Failed("setgroups");
    if (::setgid(gid) != 0)
        return Failed("setgid");
    if (::setuid(uid) != 0)
        return Failed("setuid");
    // Both the real and the effective ids must have left root. Then setuid(0) or seteuid(0)
    // succeeding would mean root can still be regained.
    if (::geteuid() == 0 || ::getuid() == 0 || ::getegid() != gid)
        return "still root after setuid";
    if (::setuid(0) == 0 || ::seteuid(0) == 0)
        return "root could be taken back";
    return {};
}

void Tell(int channel, const std::string& text)
{
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        // Partial writes and EINTR are retried. Any other failure gives up quietly, and the child
        // still exits with CannotRun.
        const ssize_t written = ::write(channel, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        at += written;
        left -= size_t(written);
    }
}

// The child's part: its exit code.
int RunAs(uid_t uid, gid_t gid, const std::function<void()>& work, const QStringList& reads, int channel)
{
    const std::string refused = BecomeForGood(uid, gid);
    if (!refused.empty()) {
        Tell(channel, "cannot become nobody for good: " + refused);
        return CannotRun;
    }
    for (const QString& path : reads) {
        // access checks the real uid, which is now nobody's.
        if (::access(QFile::encodeName(path).constData(), R_OK) != 0) {
            Tell(channel, Failed(("nobody cannot read " + path.toStdString()).c_str()));
            return CannotRun;
        }
    }
    // The child carries the parent's results of this test: only those it adds are its own.
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    // The count is taken before `work` runs. For example, with 2 parts inherited and 3 added, only
    // indices 2 to 4 are examined.
    const int before = result.total_part_count();
    try {
        work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the part run as nobody threw: %s\n", error.what());
        return Threw;
    } catch (...) {
        std::fprintf(stderr, "the part run as nobody threw\n");
        return Threw;
    }
    for (int i = before; i < result.total_part_count(); ++i) {
        if (result.GetTestPartResult(i).failed())
            return ChecksFailed;
    }
    return 0;
}

} // namespace

void RunUnprivileged(const std::function<void()>& work, const QStringList& reads)
{
    // Without root, file rights already apply, and failures land directly in this test.
    if (::geteuid() != 0) {
        work();
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    // GTEST_SKIP marks the test skipped and returns from this function.
    if (!nobody)
        GTEST_SKIP() << "the superuser ignores file rights, and there is no user nobody to run the checks as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;

    int ends[2];
    // O_CLOEXEC keeps the pipe ends out of any program that `work` starts, which would otherwise
    // hold the write end open.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << Failed("pipe2");
        return;
    }
    // Whatever waits in the buffers would otherwise be written twice.
    std::fflush(nullptr);
    // The child holds only this thread.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const int code = RunAs(uid, gid, work, reads, ends[1]);
        std::fflush(nullptr);
        // Nothing of the parent's (destructors, atexit handlers, the rest of the tests) runs in the child.
        ::_exit(code);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        ADD_FAILURE() << Failed("fork");
        return;
    }
    std::string why;
    char buffer[256];
    // End of file comes once the child exits, because the parent has already closed its own write
    // end.
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        why.append(buffer, size_t(got));
    }
    ::close(ends[0]);
    int status = 0;
    // The wait is retried on EINTR, so the child is always reaped before its status is read.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << Failed("waitpid");
            return;
        }
    }
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the part run as nobody ended on signal " << WTERMSIG(status) << " ("
                      << ::strsignal(WTERMSIG(status)) << ")";
    } else if (WEXITSTATUS(status) == CannotRun) {
        // Only the skip is recorded here; the test's other checks still count.
        GTEST_SKIP() << "the superuser ignores file rights, and " << why;
    } else if (WEXITSTATUS(status) != 0) {
        // This covers codes 1 and 2. The child already printed the details as its checks failed.
        ADD_FAILURE() << "the part run as nobody failed (exit code " << WEXITSTATUS(status)
                      << "); its failures are printed above";
    }
}
