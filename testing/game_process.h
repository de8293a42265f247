// The game as a child process: its standard output read line by line as it comes, with when
// each line arrived, its standard error kept and passed on, and its end.
#pragma once

#include "child_process.h"

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wintest {

/// A thread drains both of the game's outputs as they come: the game blocks once a pipe
/// fills, so the reading never pauses.
class GameProcess {
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { stop(); }

    /// Starts `program` with `arguments` on `display` with a software renderer, and with its
    /// standard output closed if `closedOutput`; `environment` holds further NAME=value
    /// settings, which win over the test's own, and a NAME alone keeps that variable out.
    /// `output`, when not -1, is a descriptor of the test's own that becomes the game's standard
    /// output in place of the pipe read here; its lines are then not counted. Empty on success.
    std::string start(const std::string& program, const std::string& display,
                      bool closedOutput = false, const std::vector<std::string>& arguments = {},
                      const std::vector<std::string>& environment = {}, int output = -1);

    /// The game's process id, while it runs.
    pid_t id() const { return pid; }

    /// Waits up to the limit for the game to end by itself; its wait status, if it did, and
    /// then everything it wrote has been read.
    std::optional<int> waitForExit();

    /// Ends the game if it still runs, and stops reading.
    void stop();

    /// Stops the game where it is, and lets it go on; false if there is no game to signal.
    bool freeze();
    bool thaw();

    long lineCount() const;
    std::string firstLine() const;
    std::string latestLine() const;
    /// Every line so far, oldest first.
    std::vector<std::string> lines() const;
    /// Every byte the game wrote so far, as written.
    std::string output() const;
    /// The longest gap between two lines that arrived after `since`, in seconds.
    double longestGapSince(Clock::time_point since) const;

    /// Every byte the game wrote to standard error so far. It goes on to the test's own
    /// standard error too, so that a sanitizer's report still shows in the test's log.
    std::string errorOutput() const;
    /// The lines of errorOutput(), each without its line break.
    std::vector<std::string> errorLines() const;

private:
    void read();

    pid_t pid = -1;
    Descriptor out, err;
    std::thread reader;
    mutable std::mutex mutex;
    std::string written, writtenToError;
    std::vector<std::string> all;
    std::vector<Clock::time_point> arrivals;
};

}  // namespace wintest
