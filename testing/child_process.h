// Child processes for the tests: one spawn that every test which starts a program uses, and
// that closes every descriptor it opened on every path, a failed fork or exec included.
#pragma once

#include "waiting.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wintest {

/// A file descriptor that closes itself.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { close(); }

    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }
    int release();
    void close();

private:
    int fd = -1;
};

/// What one of the child's standard streams is.
enum class Stream {
    inherited,  // the test's own
    pipe,       // a pipe whose other end the parent reads or writes
    closed,     // no descriptor at all, as `program >&-` leaves it
    null,       // /dev/null
    full,       // /dev/full: every write fails with ENOSPC
    given,      // a descriptor of the parent's own, named in Command::given
};

/// A program to start and how.
struct Command {
    /// The program and its arguments; a program without a '/' is looked up in PATH.
    std::vector<std::string> arguments = {};
    /// The whole environment, as NAME=value; none for the test's own.
    std::optional<std::vector<std::string>> environment = std::nullopt;
    Stream in = Stream::inherited, out = Stream::inherited, err = Stream::inherited;
    /// For each stream that is Stream::given, the parent's descriptor that the child gets as it
    /// (a copy: the parent still closes its own).
    int given[3] = {-1, -1, -1};
    /// Gives the child the write end of one more pipe as descriptor 3, for a program that
    /// reports on a descriptor it is told of (Xvfb's -displayfd 3).
    bool reportPipe = false;
};

/// A started child: its process id and the parent's ends of the pipes asked for.
struct Child {
    pid_t pid = -1;
    Descriptor in, out, err, report;
};

/// A child, or what kept it from starting.
struct Spawned {
    std::optional<Child> child;
    std::string error;
};
/// Starts `command`. Nothing it opened stays open in the parent but the pipes' ends in the
/// child returned. `forkWith` stands in for fork(2), so that a test can make it fail.
Spawned spawn(const Command& command, const std::function<pid_t()>& forkWith = {});

/// Reads the pipes `fds` as they are written until each has reached its end, or until
/// `deadline` if there is one; `take(i, bytes)` gets what came from fds[i]. A negative
/// descriptor counts as ended. False if the deadline came first.
bool drain(const std::vector<int>& fds, const std::function<void(size_t, std::string_view)>& take,
           std::optional<Clock::time_point> deadline = std::nullopt);

/// The test's own environment as NAME=value, less the variables whose names `drop` holds for.
std::vector<std::string> environmentWithout(const std::function<bool(const std::string&)>& drop);

/// Waits up to `limit` for `pid` to end; its wait status, or nothing if it still runs or
/// cannot be waited for.
std::optional<int> waitForExit(pid_t pid, Clock::duration limit);

/// Asks `pid` to end with SIGTERM and reaps it, killing it outright if it outlives `limit`.
void stopProcess(pid_t pid, Clock::duration limit = 10s);

/// "exit N", "signal N" or the raw wait status, for messages.
std::string describeStatus(int status);

}  // namespace wintest
