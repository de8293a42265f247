// The harness's own faults, without any X server: what a spawned child holds and what the
// parent keeps open when a spawn fails, and the wait for a server's report.
#include "child_process.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace wintest;

/// The descriptors this process has open.
std::set<int> openDescriptors()
{
    std::set<int> fds;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return fds;
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder))
        if (entry->d_name[0] != '.' && std::stoi(entry->d_name) != own)
            fds.insert(std::stoi(entry->d_name));
    closedir(folder);
    return fds;
}

/// Every stream a pipe and a report pipe too: the most that a spawn opens.
Command everyPipe(std::vector<std::string> arguments)
{
    return {.arguments = std::move(arguments),
            .in = Stream::pipe,
            .out = Stream::pipe,
            .err = Stream::pipe,
            .reportPipe = true};
}

/// Lowers the limit on descriptors so that only `free` more can be opened; puts it back after.
class DescriptorLimit {
public:
    explicit DescriptorLimit(int free)
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        const std::set<int> open = openDescriptors();
        int limit = 0;
        for (int left = free; left > 0; ++limit)
            left -= !open.count(limit);
        rlimit lowered = saved;
        lowered.rlim_cur = static_cast<rlim_t>(limit);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved); }

private:
    rlimit saved{};
};

TEST(Spawn, AFailedSpawnLeavesNoDescriptorOpen)
{
    const struct {
        const char* name;
        Command command;
        /// How many more descriptors the spawn may open; -1 for no limit.
        int free;
        std::function<pid_t()> forkWith;
        std::string error;
    } cases[] = {
        {"fork fails",
         everyPipe({"/bin/true"}),
         -1,
         [] {
             errno = EAGAIN;
             return pid_t(-1);
         },
         "fork: "},
        // The first pipe is made, the second is not.
        {"a pipe cannot be made", everyPipe({"/bin/true"}), 3, {}, "pipe2: "},
        {"exec fails", everyPipe({"/dev/null"}), -1, {}, "/dev/null: "},
        {"no such program", everyPipe({"no-such-program-here"}), -1, {}, "no-such-program-here: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<int> before = openDescriptors();
        Spawned spawned;
        {
            std::optional<DescriptorLimit> limit;
            if (c.free >= 0)
                limit.emplace(c.free);
            spawned = spawn(c.command, c.forkWith);
        }
        EXPECT_FALSE(spawned.child);
        EXPECT_EQ(spawned.error.rfind(c.error, 0), 0u) << spawned.error;
        EXPECT_EQ(openDescriptors(), before);
    }
}

/// What each of `pid`'s descriptors is, as /proc names it ("pipe:[...]", "/dev/null").
std::map<int, std::string> descriptorsOf(pid_t pid)
{
    std::map<int, std::string> fds;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return fds;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[256] = {};
        const std::string link = folder + "/" + entry->d_name;
        if (readlink(link.c_str(), target, sizeof target - 1) > 0)
            fds[std::stoi(entry->d_name)] = std::string(target).substr(0, 4) == "pipe"
                                                ? "pipe"
                                                : target;
    }
    closedir(listing);
    return fds;
}

TEST(Spawn, TheChildHoldsTheStreamsAskedForAndNothingElse)
{
    // Whatever this process holds without close-on-exec, such as what the test's runner left
    // it, any child inherits; that is none of the spawn's doing.
    std::map<int, std::string> inherited;
    for (const auto& [fd, what] : descriptorsOf(getpid()))
        if (fd > 2 && !(fcntl(fd, F_GETFD) & FD_CLOEXEC))
            inherited[fd] = what;
    const std::string testsOwnError = descriptorsOf(getpid())[2];
    const struct {
        const char* name;
        Stream err;
        bool reportPipe;
        /// What the child holds at 0, 1, 2 and 3.
        std::map<int, std::string> open;
    } cases[] = {
        {"error a pipe, and a report pipe", Stream::pipe, true,
         {{0, "pipe"}, {1, "pipe"}, {2, "pipe"}, {3, "pipe"}}},
        {"error closed", Stream::closed, false, {{0, "pipe"}, {1, "pipe"}}},
        {"error to /dev/null", Stream::null, false, {{0, "pipe"}, {1, "pipe"}, {2, "/dev/null"}}},
        {"error to /dev/full", Stream::full, false, {{0, "pipe"}, {1, "pipe"}, {2, "/dev/full"}}},
        {"error inherited", Stream::inherited, false,
         {{0, "pipe"}, {1, "pipe"}, {2, testsOwnError}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<int> before = openDescriptors();
        std::map<int, std::string> expected = c.open;
        expected.insert(inherited.begin(), inherited.end());
        Spawned spawned = spawn({.arguments = {"cat"},
                                 .in = Stream::pipe,
                                 .out = Stream::pipe,
                                 .err = c.err,
                                 .reportPipe = c.reportPipe});
        ASSERT_TRUE(spawned.child) << spawned.error;
        Child& child = *spawned.child;
        EXPECT_EQ(child.err.get() >= 0, c.err == Stream::pipe);
        EXPECT_EQ(child.report.get() >= 0, c.reportPipe);
        // Once cat has echoed a line it has opened all it opens, and waits for the next.
        ASSERT_EQ(write(child.in.get(), "x\n", 2), 2);
        EXPECT_EQ(firstLine(child.out.get(), waitLimit), "x");
        EXPECT_EQ(descriptorsOf(child.pid), expected);
        child.in.close();
        const std::optional<int> status = waitForExit(child.pid, waitLimit);
        ASSERT_TRUE(status);
        EXPECT_EQ(describeStatus(*status), "exit 0");
        spawned.child.reset();
        EXPECT_EQ(openDescriptors(), before) << "the parent's ends outlived the child";
    }
}

TEST(Spawn, EachStreamCarriesWhatTheChildWrites)
{
    Spawned spawned = spawn(
        everyPipe({"sh", "-c", "read line; echo \"out $line\"; echo err >&2; echo report >&3"}));
    ASSERT_TRUE(spawned.child) << spawned.error;
    Child& child = *spawned.child;
    ASSERT_EQ(write(child.in.get(), "in\n", 3), 3);
    child.in.close();
    std::string texts[3];
    EXPECT_TRUE(drain({child.out.get(), child.err.get(), child.report.get()},
                      [&](size_t i, std::string_view bytes) { texts[i].append(bytes); },
                      Clock::now() + waitLimit));
    EXPECT_EQ(texts[0], "out in\n");
    EXPECT_EQ(texts[1], "err\n");
    EXPECT_EQ(texts[2], "report\n");
    const std::optional<int> status = waitForExit(child.pid, waitLimit);
    ASSERT_TRUE(status);
    EXPECT_EQ(describeStatus(*status), "exit 0");
}

/// How often the poll below was called.
int polls = 0;

/// A poll that always fails as an interrupted one does.
int interruptedPoll(pollfd*, nfds_t, int)
{
    ++polls;
    errno = EINTR;
    return -1;
}

TEST(ServerReport, AFailingPollIsRetriedAfterAPauseUntilTheLimit)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const Descriptor read(fds[0]), write(fds[1]);
    polls = 0;
    EXPECT_EQ(firstLine(read.get(), 300ms, interruptedPoll), std::nullopt);
    // With a pause of 10 ms between them, 300 ms leave room for some 30 polls, however busy
    // the machine; retried at once, they would be many thousands.
    EXPECT_GE(polls, 1);
    EXPECT_LE(polls, 100);
}

TEST(ServerReport, IsTheFirstLineWrittenOrNothingAtItsEnd)
{
    const struct {
        const char* name;
        std::string written;
        std::optional<std::string> line;
    } cases[] = {
        {"a display number", "12\n", "12"},
        {"more after the line", "3\nmore", "3"},
        {"the writer ends before a whole line", "4", std::nullopt},
        {"nothing, and the writer ends", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const Descriptor read(fds[0]);
        Descriptor write(fds[1]);
        ASSERT_EQ(::write(write.get(), c.written.data(), c.written.size()),
                  static_cast<ssize_t>(c.written.size()));
        write.close();
        EXPECT_EQ(firstLine(read.get(), waitLimit), c.line);
    }
}

}  // namespace
