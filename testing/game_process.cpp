/*
 * Runs a game as a child process and gathers its output on a separate thread. start() builds the
 * environment, spawns the child and launches the thread that runs read(). read() appends to the
 * shared text and line lists under the mutex; the query methods lock the same mutex and return
 * copies or numbers, so they can be called while the game runs. waitForExit(), once the game has
 * ended, or stop() joins the thread.
 */
#include "game_process.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace wintest {

std::string GameProcess::start(const std::string& program, const std::string& display,
                               bool closedOutput, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment, int output)
{
    // Without a '=', find() gives npos and the whole entry is the name, so a bare NAME also drops
    // the inherited variable.
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    // A recorder preloaded by a test comes before the sanitizers' runtime.
    std::string asan = "detect_leaks=0:verify_asan_link_order=0";
    if (const char* own = std::getenv("ASAN_OPTIONS"))
        asan = std::string(own) + ":" + asan;
    std::vector<std::string> env = environmentWithout([&](const std::string& key) {
        return key == "DISPLAY" || key == "LP_NUM_THREADS" || key == "LIBGL_ALWAYS_SOFTWARE" ||
               key == "ASAN_OPTIONS" ||
               std::any_of(environment.begin(), environment.end(),
                           [&](const std::string& entry) { return name(entry) == key; });
    });
    // These go in before the defaults below, so a lookup that takes the first match, as getenv()
    // does, finds the caller's value.
    std::copy_if(environment.begin(), environment.end(), std::back_inserter(env),
                 [](const std::string& entry) { return entry.find('=') != std::string::npos; });
    env.push_back("DISPLAY=" + display);
    env.push_back("LP_NUM_THREADS=1");
    env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    env.push_back("ASAN_OPTIONS=" + asan);
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());

    // With its output closed, or going to the test's own descriptor, the game gets no pipe
    // there: the reader sees that end at once.
    const Stream toOutput = closedOutput ? Stream::closed
                            : output >= 0 ? Stream::given
                                          : Stream::pipe;
    Spawned game = spawn({.arguments = args,
                          .environment = env,
                          .out = toOutput,
                          .err = Stream::pipe,
                          .given = {-1, output, -1}});
    if (!game.child)
        return game.error;
    pid = game.child->pid;
    out = std::move(game.child->out);
    err = std::move(game.child->err);
    // The thread starts last because read() uses out and err. Assigning over a joinable thread
    // would terminate the program, so an earlier run must be joined first.
    reader = std::thread([this] { read(); });
    return {};
}

std::optional<int> GameProcess::waitForExit()
{
    const std::optional<int> status = wintest::waitForExit(pid, waitLimit);
    // On a timeout pid and the reader stay as they are, so the caller can wait again or call
    // stop().
    if (!status)
        return std::nullopt;
    pid = -1;
    // The game's end closed its side of the pipes: once the reader has drained them, output()
    // and errorOutput() hold everything the game wrote.
    if (reader.joinable())
        reader.join();
    return status;
}

void GameProcess::stop()
{
    stopProcess(pid);
    pid = -1;
    if (reader.joinable())
        reader.join();
    out.close();
    err.close();
}

bool GameProcess::freeze()
{
    // The check matters: kill() with -1 would signal every process the user may signal.
    return pid > 0 && kill(pid, SIGSTOP) == 0;
}

bool GameProcess::thaw()
{
    return pid > 0 && kill(pid, SIGCONT) == 0;
}

long GameProcess::lineCount() const
{
    std::lock_guard lock(mutex);
    return static_cast<long>(all.size());
}

std::string GameProcess::firstLine() const
{
    std::lock_guard lock(mutex);
    return all.empty() ? std::string() : all.front();
}

std::string GameProcess::latestLine() const
{
    std::lock_guard lock(mutex);
    return all.empty() ? std::string() : all.back();
}

std::vector<std::string> GameProcess::lines() const
{
    std::lock_guard lock(mutex);
    return all;
}

std::string GameProcess::output() const
{
    std::lock_guard lock(mutex);
    return written;
}

double GameProcess::longestGapSince(Clock::time_point since) const
{
    std::lock_guard lock(mutex);
    // Arrivals at 1.0, 1.5 and 4.0 s with `since` at 1.2 give gaps of 0.5 and 2.5, so 2.5; the
    // first reaches back to the line before `since`. Fewer than two lines give 0.
    double gap = 0;
    for (size_t i = 1; i < arrivals.size(); ++i)
        if (arrivals[i] >= since)
            gap = std::max(gap,
                           std::chrono::duration<double>(arrivals[i] - arrivals[i - 1]).count());
    return gap;
}

std::string GameProcess::errorOutput() const
{
    std::lock_guard lock(mutex);
    return writtenToError;
}

std::vector<std::string> GameProcess::errorLines() const
{
    // errorOutput() locks and copies, so the splitting runs without the mutex. An unfinished last
    // line is included, unlike in lines().
    std::istringstream text(errorOutput());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

void GameProcess::read()
{
    // Offset in `written` of the first unfinished line, kept between chunks: "ab\ncd" stores "ab"
    // and leaves 3; a following "e\n" stores "cde" and leaves 7.
    size_t lineStart = 0;
    drain({out.get(), err.get()}, [&](size_t stream, std::string_view bytes) {
        std::lock_guard lock(mutex);
        if (stream == 1) {
            writtenToError.append(bytes);
            [[maybe_unused]] const ssize_t passed = write(2, bytes.data(), bytes.size());
            return;
        }
        written.append(bytes);
        size_t end;
        while ((end = written.find('\n', lineStart)) != std::string::npos) {
            all.push_back(written.substr(lineStart, end - lineStart));
            // Taken when the chunk is handled, so lines read together get nearly equal times. Both
            // lists grow under one lock and stay the same length.
            arrivals.push_back(Clock::now());
            lineStart = end + 1;
        }
    });
}

}  // namespace wintest
