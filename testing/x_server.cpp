/*
 * Launches Xvfb and waits for it to name its display. start() spawns the process, keeps its pid
 * and has firstLine() poll the report pipe against a deadline; stop(), which the destructor also
 * calls, ends the process by that pid.
 */
#include "x_server.h"

#include "child_process.h"

#include <unistd.h>

#include <cerrno>

namespace wintest {

std::optional<std::string> firstLine(int fd, Clock::duration limit, PollFunction pollWith)
{
    std::string text;
    // Fixed once, so retries and partial reads use up the limit instead of renewing it.
    const auto deadline = Clock::now() + limit;
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Also keeps a negative timeout, which would block forever, from poll. Less than 1 ms left
        // truncates to 0 and counts as expired.
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int ready = pollWith(&p, 1, static_cast<int>(left.count()));
        if (ready < 0) {
            // Interrupted, or short of memory: neither says the pipe will never be ready.
            std::this_thread::sleep_for(10ms);
            continue;
        }
        if (ready == 0)
            continue;
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file before a line break discards any partial text.
        if (n <= 0)
            return std::nullopt;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}

std::string Xvfb::start()
{
    Spawned server = spawn({.arguments = {"Xvfb", "-displayfd", "3", "-screen", "0",
                                          "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                            .in = Stream::null,
                            .reportPipe = true});
    if (!server.child)
        return server.error + " (is Xvfb installed?)";
    // Stored before the wait, so stop() can still end a server that never reports.
    pid = server.child->pid;
    const std::optional<std::string> display = firstLine(server.child->report.get(), waitLimit);
    if (!display || display->empty())
        return "Xvfb did not report a display";
    name = ":" + *display;
    return {};
}

void Xvfb::stop()
{
    stopProcess(pid);
    pid = -1;
}

}  // namespace wintest
