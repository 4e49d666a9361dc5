/*
 * Runs a scenario in a forked child and brings its text back through a pipe, so that a crash or a
 * kill ends the child alone. The parent reads the pipe to its end, then turns the exit status into
 * the result. asUnprivilegedUser gives up root inside that child, so the caller keeps its own
 * rights.
 */
#include "ChildProcess.h"

#include <QFile>

#include <csignal>
#include <stdexcept>
#include <ftw.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// nftw calls this for each entry; a result other than 0 ends the walk. lchown changes a link
// itself, not its target.
int giveToNobody(const char *path, const struct stat *, int, FTW *)
{
    return ::lchown(path, nobody, nogroup);
}

} // namespace

QString inChild(const std::function<QString()> &scenario)
{
    int report[2];
    if (::pipe(report) != 0)
        return "cannot make a pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        QString text;
        // nothing may unwind into the copy of the test runner in this process
        try {
            text = scenario();
        } catch (...) {
            text = "the scenario threw";
        }
        const QByteArray bytes = text.toUtf8();
        const bool sent = ::write(report[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    QByteArray bytes;
    char chunk[256];
    ssize_t got;
    // Read before waitpid: a child whose report overfills the pipe would block in write while this
    // process waited for it.
    while ((got = ::read(report[0], chunk, sizeof chunk)) > 0)
        bytes.append(chunk, got);
    ::close(report[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return "cannot run a child process";
    if (WIFSIGNALED(status))
        return QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed: " + QString::fromUtf8(bytes);
    return QString::fromUtf8(bytes);
}

void giveToUnprivilegedUser(const QString &folder)
{
    if (::geteuid() == 0 && ::nftw(QFile::encodeName(folder).constData(), giveToNobody, 16, FTW_PHYS) != 0)
        throw std::runtime_error("cannot give the folder to nobody");
}

QString asUnprivilegedUser(const std::function<QString()> &scenario)
{
    if (::geteuid() != 0)
        return inChild(scenario);
    return inChild([&]() -> QString {
        // The user changes last: after setuid the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0)
            return "cannot become nobody";
        return scenario();
    });
}
