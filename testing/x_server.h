// A private X server for one test: Xvfb picks a free display itself and reports it through a
// pipe, so tests running side by side never share one.
#pragma once

#include "waiting.h"

#include <poll.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace wintest {

class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb() { stop(); }

    /// Starts the server; empty on success, else what went wrong.
    std::string start();
    void stop();

    /// The display name, such as ":3", once started.
    std::string name;

private:
    pid_t pid = -1;
};

/// Stands in for poll(2).
using PollFunction = int (*)(pollfd*, nfds_t, int);

/// The first line read from `fd`, without its line break, if one comes within `limit`. A poll
/// that fails is tried again after a pause, not at once, until the limit.
std::optional<std::string> firstLine(int fd, Clock::duration limit, PollFunction pollWith = poll);

}  // namespace wintest
