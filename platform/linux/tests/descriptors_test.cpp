#include "system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

struct ClosedCase {
    std::string name;
    std::set<int> closed;
};

/// In the child: what is wrong with descriptors 0 to 2 once `closed` were closed and the
/// platform opened them again; empty when all is well.
std::string checkAfterClosing(const std::set<int>& closed)
{
    struct stat devNull {};
    if (stat("/dev/null", &devNull) != 0)
        return "no /dev/null";
    // A pipe on all three, whatever the test runner left there, so that one kept open is
    // told apart from one opened afresh.
    int ends[2];
    if (pipe(ends) != 0)
        return "pipe failed";
    const int readEnd = fcntl(ends[0], F_DUPFD, 10), writeEnd = fcntl(ends[1], F_DUPFD, 10);
    close(ends[0]);
    close(ends[1]);
    dup2(readEnd, 0);
    dup2(writeEnd, 1);
    dup2(writeEnd, 2);
    close(readEnd);
    close(writeEnd);
    struct stat before[3] {};
    for (int fd = 0; fd <= 2; ++fd)
        fstat(fd, &before[fd]);
    // The lowest free descriptor: the same afterwards, or the platform left one open.
    const int firstFree = open("/dev/null", O_RDONLY);
    close(firstFree);

    for (int fd : closed)
        close(fd);
    platform::system::openStandardDescriptors();

    std::string problems;
    for (int fd = 0; fd <= 2; ++fd) {
        const std::string which = "descriptor " + std::to_string(fd);
        struct stat now {};
        if (fstat(fd, &now) != 0) {
            problems += which + " is closed; ";
            continue;
        }
        if (!closed.count(fd)) {
            if (now.st_dev != before[fd].st_dev || now.st_ino != before[fd].st_ino)
                problems += which + " was open and changed; ";
            continue;
        }
        if (!S_ISCHR(now.st_mode) || now.st_rdev != devNull.st_rdev)
            problems += which + " is not /dev/null; ";
        const int mode = fcntl(fd, F_GETFL) & O_ACCMODE;
        if (fd == 0 ? mode == O_WRONLY : mode == O_RDONLY)
            problems += which + " is open the wrong way; ";
    }
    const int free = open("/dev/null", O_RDONLY);
    if (free != firstFree)
        problems += "the lowest free descriptor was " + std::to_string(firstFree) + ", now " +
                    std::to_string(free) + "; ";
    return problems;
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNullAndOpenOnesKept)
{
    const ClosedCase cases[] = {
        {"standard output closed", {1}},
        {"standard input closed", {0}},
        {"standard error closed", {2}},
        {"input and error closed", {0, 2}},
        {"all three closed", {0, 1, 2}},
        {"none closed", {}},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The child's own descriptors are the ones closed; it reports back through a pipe.
        int report[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        // Above 2, so that closing 0 to 2 leaves the report's end alone.
        const int writeEnd = fcntl(report[1], F_DUPFD_CLOEXEC, 10);
        close(report[1]);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(report[0]);
            const std::string problems = checkAfterClosing(c.closed);
            const ssize_t written = write(writeEnd, problems.data(), problems.size());
            _exit(written == static_cast<ssize_t>(problems.size()) ? 0 : 1);
        }
        close(writeEnd);
        std::string problems;
        char buffer[256];
        ssize_t n;
        while ((n = read(report[0], buffer, sizeof buffer)) > 0)
            problems.append(buffer, static_cast<size_t>(n));
        close(report[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        EXPECT_EQ(problems, "");
    }
}

}  // namespace
