/*
 * Starts child processes with chosen streams, reads their pipes and reaps them. spawn prepares the
 * program path, the argument arrays and all descriptors, then forks; the child moves its ends onto
 * descriptors 0 to 3 and execs, while the parent waits on a private pipe to learn whether the exec
 * worked. The caller then owns the child's pid and pipe ends: it typically drains the pipes and
 * finishes with waitForExit or stopProcess, which reap the process. Descriptor carries the
 * ownership of each descriptor through all of this.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace wintest {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    // Without this check a self-move would close the very descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd = other.release();
    }
    return *this;
}

// Hands ownership to the caller: the destructor then finds -1 and leaves the descriptor open.
int Descriptor::release()
{
    const int released = fd;
    fd = -1;
    return released;
}

void Descriptor::close()
{
    if (fd >= 0)
        ::close(fd);
    // Resetting to -1 makes a second close harmless, such as the destructor's after an explicit
    // one. The number may by then belong to another file.
    fd = -1;
}

namespace {

/// A pipe, both ends closed on exec: only what the child moves into place crosses it.
bool makePipe(Descriptor& read, Descriptor& write)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    read = Descriptor(fds[0]);
    write = Descriptor(fds[1]);
    return true;
}

/// `program` itself if it names a path, else the first executable of that name in PATH.
std::optional<std::string> findProgram(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry in PATH stands for the current directory, so "::" finds ./program.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        struct stat info{};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// The pointers lead into `strings`, which must outlive the result and stay unchanged. execve needs
// the null at the end to know where the array stops.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

Spawned spawn(const Command& command, const std::function<pid_t()>& forkWith)
{
    if (command.arguments.empty())
        return {std::nullopt, "no program to run"};
    const std::optional<std::string> program = findProgram(command.arguments[0]);
    if (!program)
        return {std::nullopt, command.arguments[0] + ": not found in PATH"};
    std::vector<std::string> args = command.arguments;
    std::vector<std::string> env;
    if (command.environment)
        env = *command.environment;
    else
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
    // Built before the fork because the vectors allocate, which the child of a threaded process
    // must not do.
    const std::vector<char*> argv = pointers(args), envp = pointers(env);

    // Everything is opened before the fork, so that the child only moves descriptors, and the
    // parent's ends close by themselves on every way out of here.
    Child child;
    // The index is the descriptor number the child will see: 0 to 2 are the standard streams, 3 is
    // the report pipe. An empty entry leaves that number as inherited, or closed for
    // Stream::closed.
    Descriptor childEnds[4];
    Descriptor* parentEnds[4] = {&child.in, &child.out, &child.err, &child.report};
    const Stream streams[3] = {command.in, command.out, command.err};
    for (int fd = 0; fd < 3; ++fd) {
        switch (streams[fd]) {
        case Stream::inherited:
        case Stream::closed: break;
        case Stream::pipe: {
            Descriptor read, write;
            if (!makePipe(read, write))
                return {std::nullopt, std::string("pipe2: ") + std::strerror(errno)};
            *parentEnds[fd] = std::move(fd == 0 ? write : read);
            // The child reads its input but writes its output and error, so stream 0 takes the
            // opposite ends from streams 1 and 2.
            childEnds[fd] = std::move(fd == 0 ? read : write);
            break;
        }
        case Stream::null:
        case Stream::full: {
            const char* device = streams[fd] == Stream::null ? "/dev/null" : "/dev/full";
            childEnds[fd] = Descriptor(open(device, O_RDWR | O_CLOEXEC));
            if (!childEnds[fd])
                return {std::nullopt, std::string(device) + ": " + std::strerror(errno)};
            break;
        }
        case Stream::given:
            // A duplicate, so that closing childEnds never closes the caller's own descriptor.
            childEnds[fd] = Descriptor(fcntl(command.given[fd], F_DUPFD_CLOEXEC, 0));
            if (!childEnds[fd])
                return {std::nullopt, "descriptor " + std::to_string(command.given[fd]) +
                                          ": " + std::strerror(errno)};
            break;
        }
    }
    if (command.reportPipe && !makePipe(child.report, childEnds[3]))
        return {std::nullopt, std::string("pipe2: ") + std::strerror(errno)};
    // The child writes errno here if exec fails; on success exec closes it, unwritten.
    Descriptor execFailed, execFailedWrite;
    if (!makePipe(execFailed, execFailedWrite))
        return {std::nullopt, std::string("pipe2: ") + std::strerror(errno)};

    const pid_t pid = forkWith ? forkWith() : fork();
    if (pid < 0)
        return {std::nullopt, std::string("fork: ") + std::strerror(errno)};
    if (pid == 0) {
        // Only async-signal-safe calls from here on: the test may have threads. Every source is
        // first moved above the targets, so that placing one cannot overwrite another.
        int sources[4];
        // dup2 onto a different number gives a copy without close-on-exec, which is how these
        // survive the exec. Were source and target the same, dup2 would do nothing and the exec
        // would close it; starting at 10 rules that out.
        for (int fd = 0; fd < 4; ++fd)
            sources[fd] = childEnds[fd] ? fcntl(childEnds[fd].get(), F_DUPFD_CLOEXEC, 10) : -1;
        for (int fd = 0; fd < 3; ++fd)
            if (streams[fd] == Stream::closed)
                ::close(fd);
        for (int fd = 0; fd < 4; ++fd)
            if (sources[fd] >= 0)
                dup2(sources[fd], fd);
        execve(program->c_str(), argv.data(), envp.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written =
            write(execFailedWrite.get(), &error, sizeof error);
        _exit(127);
    }
    child.pid = pid;
    // While the parent held this write end, the read below would never see the end of the pipe
    // after a successful exec.
    execFailedWrite.close();
    int error = 0;
    ssize_t n;
    while ((n = read(execFailed.get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // Bytes mean that exec failed and the child is exiting with 127, so it is reaped here and
    // leaves no zombie. Zero bytes mean that exec closed the pipe.
    if (n > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        return {std::nullopt, *program + ": " + std::strerror(error)};
    }
    return {std::move(child), {}};
}

bool drain(const std::vector<int>& fds, const std::function<void(size_t, std::string_view)>& take,
           std::optional<Clock::time_point> deadline)
{
    std::vector<pollfd> polled;
    for (int fd : fds)
        polled.push_back({fd, POLLIN, 0});
    // poll passes over a negative descriptor.
    auto open = std::count_if(fds.begin(), fds.end(), [](int fd) { return fd >= 0; });
    char buffer[4096];
    while (open > 0) {
        int wait = -1;
        if (deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            // The time left is cut to whole milliseconds, so 0.9 ms counts as none. This also
            // keeps a negative wait, which poll takes as endless, from being passed on.
            if (left.count() <= 0)
                return false;
            wait = static_cast<int>(left.count());
        }
        if (poll(polled.data(), polled.size(), wait) < 0) {
            // An interrupted poll goes round again with the wait worked out afresh; any other
            // failure ends the drain with false.
            if (errno != EINTR && errno != EAGAIN)
                return false;
            continue;
        }
        for (size_t i = 0; i < polled.size(); ++i) {
            if (polled[i].fd < 0 || !(polled[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // One read per round and pipe: 10000 waiting bytes reach `take` in at least three
            // pieces, so it must append. After a hang-up, what is still buffered is read before
            // the 0 that marks the end.
            const ssize_t n = read(polled[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // A read error ends the pipe just as its end does.
            if (n <= 0) {
                polled[i].fd = -1;
                --open;
            } else {
                take(i, std::string_view(buffer, static_cast<size_t>(n)));
            }
        }
    }
    return true;
}

std::vector<std::string> environmentWithout(const std::function<bool(const std::string&)>& drop)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Only the name is passed to `drop`: "HOME=/root" is tested as "HOME".
        if (!drop(entry.substr(0, entry.find('='))))
            env.push_back(entry);
    }
    return env;
}

std::optional<int> waitForExit(pid_t pid, Clock::duration limit)
{
    // waitpid takes 0 and -1 to mean a whole group of children or any child, so the pid of a Child
    // never started could reap an unrelated one.
    if (pid <= 0)
        return std::nullopt;
    int status = 0;
    pid_t reaped = 0;
    // A failed waitpid ends the wait too, but with no status: it says nothing of how it ended.
    waitUntil(
        [&] {
            // 0 means still running, the pid means reaped, -1 means failure. Once reaped, the pid
            // must not be waited for or signalled again, since the system may reuse it.
            reaped = waitpid(pid, &status, WNOHANG);
            return reaped != 0;
        },
        limit);
    if (reaped != pid)
        return std::nullopt;
    return status;
}

void stopProcess(pid_t pid, Clock::duration limit)
{
    // kill with 0 signals the caller's own process group, and with -1 every process it may signal.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // A frozen game acts on the SIGTERM only once it goes on.
    kill(pid, SIGCONT);
    const auto deadline = Clock::now() + limit;
    int status = 0;
    // A result of -1 leaves the loop too, as when the child was already reaped.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            // SIGKILL cannot be caught or ignored, so the blocking wait that follows is left with
            // no limit.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

// Takes the status as waitpid filled it in, not an exit code: on Linux 256 gives "exit 1" and 15
// gives "signal 15".
std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

}  // namespace wintest
