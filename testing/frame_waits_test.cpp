// What lies outside a game's window never stops its frames, in every game: a reader of its
// output that reads slowly or not at all, the window hidden, fullscreen and back, and the X
// server or the window gone.
#include "games.h"
#include "paddle_checks.h"
#include "window_harness.h"

#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace wintest;

/// The games that write their state every frame: 3D, whose frame ends in the start of the next
/// line, and 4D.
const Game writingGames[] = {gameNamed("Tesserix3D"), gameNamed("Tesserix4D")};

bool isNumber(const std::string& text)
{
    if (text.empty() || text.find(' ') != std::string::npos)
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

/// The parts of `line` between the separators `gap`.
std::vector<std::string> split(const std::string& line, const std::string& gap)
{
    std::vector<std::string> parts;
    size_t start = 0, at;
    while ((at = line.find(gap, start)) != std::string::npos) {
        parts.push_back(line.substr(start, at - start));
        start = at + gap.size();
    }
    parts.push_back(line.substr(start));
    return parts;
}

/// The whole lines of `text`; what follows the last line end is left out.
std::vector<std::string> wholeLines(const std::string& text)
{
    std::vector<std::string> lines = split(text, "\n");
    lines.pop_back();
    return lines;
}

/// "label:value  value", as the 3D game writes its lines.
bool isPair(const std::string& line, const std::string& label)
{
    if (line.rfind(label, 0) != 0)
        return false;
    const std::vector<std::string> values = split(line.substr(label.size()), "  ");
    return values.size() == 2 && isNumber(values[0]) && isNumber(values[1]);
}

/// What is wrong with the lines a game wrote, from the start of one of its frames on; empty if
/// every line is whole and the frames keep their shape. In 3D the paddle's z ends each frame
/// and opens the line the next frame's "x:" continues, whatever frames were left out between.
std::string frameProblems(const Game& game, const std::vector<std::string>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        bool whole = false;
        if (game.linesPerFrame == 1) {
            const std::vector<std::string> values = split(line, "   ");
            whole = values.size() == 8;
            for (const std::string& v : values)
                whole = whole && isNumber(v);
        } else if (i % 3 == 0) {
            const size_t x = line.find("x:");
            whole = x != std::string::npos && isPair(line.substr(x), "x:") &&
                    (i == 0 ? x == 0 : line.rfind("  ", 0) == 0 && isNumber(line.substr(2, x - 2)));
        } else {
            whole = isPair(line, i % 3 == 1 ? "y:" : "z:");
        }
        if (!whole)
            return "line " + std::to_string(i) + " is torn or out of its frame: \"" + line + "\"";
    }
    return {};
}

struct Position {
    double x, y, z, w;
};

double distance(const Position& a, const Position& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, std::hypot(a.z - b.z, a.w - b.w));
}

/// Where the ball stood in each whole frame of `lines`, which start with a frame. 3D writes
/// its right face and underside, a fixed step from its corner, which distances do not see.
std::vector<Position> ballPath(const Game& game, const std::vector<std::string>& lines)
{
    std::vector<Position> path;
    const auto value = [](const std::string& line, size_t part, const std::string& gap) {
        return std::atof(split(line, gap)[part].c_str());
    };
    if (game.linesPerFrame == 1)
        for (const std::string& line : lines)
            path.push_back({value(line, 2, "   "), value(line, 4, "   "), value(line, 6, "   "),
                            value(line, 0, "   ")});
    else
        for (size_t i = 0; i + 2 < lines.size(); i += 3)
            path.push_back({value(lines[i].substr(lines[i].find("x:")), 1, "  "),
                            value(lines[i + 1], 1, "  "), value(lines[i + 2], 1, "  "), 0});
    return path;
}

/// A pipe of the test's own for the game's standard output.
struct OutputPipe {
    int readEnd = -1, writeEnd = -1;

    OutputPipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            readEnd = ends[0];
            writeEnd = ends[1];
        }
    }
    ~OutputPipe()
    {
        closeWriteEnd();
        if (readEnd >= 0)
            close(readEnd);
    }
    void closeWriteEnd()
    {
        if (writeEnd >= 0)
            close(writeEnd);
        writeEnd = -1;
    }
    /// Bytes waiting to be read.
    int queued() const
    {
        int n = 0;
        ioctl(readEnd, FIONREAD, &n);
        return n;
    }
    /// Reads what is there, waiting up to `ms` for something; false at the end of the pipe.
    bool readSome(std::string& into, int ms, size_t most = 1 << 16)
    {
        pollfd p{readEnd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return true;
        std::string buffer(most, '\0');
        const ssize_t n = read(readEnd, buffer.data(), most);
        if (n <= 0)
            return false;
        into.append(buffer, 0, static_cast<size_t>(n));
        return true;
    }
};

/// The game's own processor time so far, user and system, in seconds.
double processorSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(file)), {});
    // The fields after the command's name, which is in parentheses and may hold blanks.
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string skipped;
    for (int i = 3; i < 14; ++i)
        fields >> skipped;
    long long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Each game of the table, its frames known by its swaps.
class FrameWaitsTest : public DrawingGameTest, public testing::WithParamInterface<Game> {
protected:
    FrameWaitsTest() : DrawingGameTest(GetParam().program, GetParam().title) {}

    /// Waits until the game has drawn frames for `seconds` from `from` on; false if it stopped.
    bool drawsUntil(Clock::time_point from, double seconds)
    {
        const auto until = from + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds));
        return waitUntil([&] { return !swapsSince(until).empty(); });
    }

    const Game& g() const { return GetParam(); }
};

/// The game writing into a pipe of the test's, which reads it only when it says so.
class StalledReader : public FrameWaitsTest {
protected:
    void SetUp() override
    {
        ASSERT_GE(output.readEnd, 0) << "no pipe";
        // Full before the game starts: its very first frame meets a reader that does not read.
        const int flags = fcntl(output.writeEnd, F_GETFL);
        fcntl(output.writeEnd, F_SETFL, flags | O_NONBLOCK);
        const std::string line = std::string(63, '#') + "\n";
        while (write(output.writeEnd, line.data(), line.size()) > 0)
            filler += line;
        fcntl(output.writeEnd, F_SETFL, flags);
        standardOutput = output.writeEnd;
        FrameWaitsTest::SetUp();
        // The game has its own copy; the pipe's end shows once the game is gone.
        output.closeWriteEnd();
    }

    OutputPipe output;
    std::string filler;
};

TEST_P(StalledReader, FramesGoOnAndEscapeEnds)
{
    const auto full = Clock::now();
    EXPECT_TRUE(drawsUntil(full, 3.5)) << "the game stopped drawing with its output unread";
    EXPECT_GE(output.queued(), static_cast<int>(filler.size()) - 64) << "the pipe is not full";
    // Reading now, the reader catches up; the frames after are whole.
    std::string read;
    while (read.size() < filler.size() && output.readSome(read, 1000))
        ;
    const auto gameLines = [&] {
        return read.size() > filler.size() ? wholeLines(read.substr(filler.size())).size() : 0;
    };
    const auto caughtUp = Clock::now();
    while (Clock::now() - caughtUp < waitLimit &&
           gameLines() < static_cast<size_t>(10 * g().linesPerFrame) && output.readSome(read, 100))
        ;
    if (g().linesPerFrame == 0)  // 2D: a while in which it might write, though it should not
        while (Clock::now() - caughtUp < 1s && output.readSome(read, 100))
            ;
    expectEscapeTapEndsTheGame();
    while (output.readSome(read, 1000))
        ;
    ASSERT_EQ(read.substr(0, filler.size()), filler) << "what the pipe held was disturbed";
    const std::vector<std::string> lines = wholeLines(read.substr(filler.size()));
    EXPECT_EQ(frameProblems(g(), lines), "");
    if (g().linesPerFrame > 0)
        EXPECT_GE(static_cast<long>(lines.size()), 10 * g().linesPerFrame)
            << "few frames arrived once the reader caught up";
    else
        EXPECT_EQ(read.size(), filler.size()) << "2D wrote to standard output";
}

TEST_P(StalledReader, TheCloseButtonEnds)
{
    EXPECT_TRUE(drawsUntil(Clock::now(), 1)) << "the game stopped drawing with its output unread";
    clickClose();
    expectExitsCleanly("its window was closed");
}

INSTANTIATE_TEST_SUITE_P(, StalledReader, testing::ValuesIn(games), GameName());

/// Each whole frame of `lines`, which start with a frame, as one text: in 3D its three lines,
/// without the paddle's z of the frame before that opens the first.
std::vector<std::string> framesOf(const Game& game, const std::vector<std::string>& lines)
{
    if (game.linesPerFrame == 1)
        return lines;
    std::vector<std::string> frames;
    for (size_t i = 0; i + 2 < lines.size(); i += 3)
        frames.push_back(lines[i].substr(lines[i].find("x:")) + "\n" + lines[i + 1] + "\n" +
                         lines[i + 2]);
    return frames;
}

/// The frames from the first that differs from the first of all: from the ball's launch on.
std::vector<std::string> fromLaunch(const std::vector<std::string>& frames)
{
    const auto launch = std::find_if(frames.begin(), frames.end(),
                                     [&](const std::string& f) { return f != frames.front(); });
    return std::vector<std::string>(launch, frames.end());
}

/// How many frames of `some` come in `all` in the same order, from the first on.
size_t inOrderWithin(const std::vector<std::string>& some, const std::vector<std::string>& all)
{
    size_t found = 0;
    for (size_t i = 0; i < all.size() && found < some.size(); ++i)
        if (all[i] == some[found])
            ++found;
    return found;
}

/// A reader far slower than the game: a pipe of the smallest size, read a little at a time.
/// The clock counts frames, so that after the ball's launch every run makes the same frames,
/// and another run that is read in full shows which frames came, and in which order.
class SlowReader : public StalledReader {
protected:
    SlowReader() { environment = {"TESSERIX_FRAME_MS=2"}; }

    void SetUp() override
    {
        ASSERT_GE(output.readEnd, 0) << "no pipe";
        fcntl(output.writeEnd, F_SETPIPE_SZ, 4096);
        standardOutput = output.writeEnd;
        FrameWaitsTest::SetUp();
        output.closeWriteEnd();
    }

    /// The frames from the launch on of a run of the game read in full, at least `least`.
    std::vector<std::string> framesReadInFull(size_t least)
    {
        GameProcess full;
        EXPECT_EQ(full.start(g().program, server.name, false, {}, environment), "");
        std::vector<std::string> frames;
        EXPECT_TRUE(waitUntil([&] { return full.lineCount() >= 3 * g().linesPerFrame; }))
            << "the run read in full wrote nothing";
        tap(XK_space);
        EXPECT_TRUE(waitUntil(
            [&] { return (frames = fromLaunch(framesOf(g(), full.lines()))).size() >= least; },
            180s))
            << "the run read in full made only " << frames.size() << " frames from the launch";
        return frames;
    }
};

TEST_P(SlowReader, GetsWholeFramesInOrder)
{
    tap(XK_space);
    std::string read;
    // What the pipe held from before the launch goes at once.
    const auto launched = Clock::now();
    while (Clock::now() - launched < 200ms)
        output.readSome(read, 10);
    const auto from = Clock::now();
    const long framesBefore = static_cast<long>(swaps().size());
    // What a frame takes in the pipe, from what came before the launch.
    const auto linesSoFar = std::count(read.begin(), read.end(), '\n');
    const double frameBytes = static_cast<double>(read.size()) /
                              static_cast<double>(std::max<long>(linesSoFar, 1)) *
                              static_cast<double>(g().linesPerFrame);
    // At most some 640 bytes a second, and never more than a quarter of what the game wrote
    // since: however slow its frames come, once it has written three pipes' worth, at least two
    // found no room, and the reading goes on for 4 s at least.
    const size_t readBefore = read.size();
    const auto written = [&] {
        return static_cast<double>(static_cast<long>(swaps().size()) - framesBefore) * frameBytes;
    };
    const auto readSince = [&] { return static_cast<double>(read.size() - readBefore); };
    const bool overflowed = waitUntil([&] {
        const double budget = std::min(64.0, written() / 4 - readSince());
        if (budget >= 1)
            output.readSome(read, 100, static_cast<size_t>(budget));
        std::this_thread::sleep_for(100ms);
        return Clock::now() - from >= 4s && written() > 3 * 4096;
    }, 120s);
    EXPECT_TRUE(overflowed) << "the game never wrote three pipes' worth: " << written() << " bytes";
    EXPECT_TRUE(drawsUntil(from, 4)) << "the game stopped drawing for a slow reader";
    expectEscapeTapEndsTheGame();
    while (output.readSome(read, 1000))
        ;
    const long frames = static_cast<long>(swaps().size());
    const std::vector<std::string> lines = wholeLines(read);
    EXPECT_EQ(frameProblems(g(), lines), "");
    // Frames were left out, so the pipe was full at times.
    EXPECT_LT(static_cast<long>(lines.size()), frames * g().linesPerFrame)
        << "nothing was left out for a reader this slow: " << frames - framesBefore
        << " frames drawn while it read";
    const std::vector<std::string> arrived = fromLaunch(framesOf(g(), lines));
    ASSERT_GT(arrived.size(), 10u) << "few frames arrived after the launch";
    if (HasFailure())
        return;
    const std::vector<std::string> all = framesReadInFull(static_cast<size_t>(frames));
    const size_t found = inOrderWithin(arrived, all);
    EXPECT_EQ(found, arrived.size()) << "frame " << found << " of those that arrived, \""
                                     << arrived[std::min(found, arrived.size() - 1)]
                                     << "\", is not the game's next";
}

INSTANTIATE_TEST_SUITE_P(, SlowReader, testing::ValuesIn(writingGames), GameName());

/// How many frames the readers that keep up wait for.
constexpr size_t manyFrames = 2000;

class FastReader : public FrameWaitsTest {};

TEST_P(FastReader, GetsEveryFrame)
{
    ASSERT_TRUE(waitUntil([&] { return swaps().size() >= manyFrames; }, 180s))
        << "only " << swaps().size() << " frames drawn";
    expectEscapeTapEndsTheGame();
    // Once the game has ended, all it wrote has been read.
    const long frames = static_cast<long>(swaps().size());
    EXPECT_EQ(game.lineCount(), frames * g().linesPerFrame);
    EXPECT_EQ(frameProblems(g(), game.lines()), "");
}

INSTANTIATE_TEST_SUITE_P(, FastReader, testing::ValuesIn(writingGames), GameName());

class FileOutput : public FrameWaitsTest {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/tesserix-output-XXXXXX";
        file = mkstemp(name);
        ASSERT_GE(file, 0) << "no file for the game's output";
        path = name;
        standardOutput = file;
        FrameWaitsTest::SetUp();
    }
    void TearDown() override
    {
        FrameWaitsTest::TearDown();
        if (file >= 0)
            close(file);
        unlink(path.c_str());
    }

    int file = -1;
    std::string path;
};

TEST_P(FileOutput, GetsEveryFrame)
{
    ASSERT_TRUE(waitUntil([&] { return swaps().size() >= manyFrames; }, 180s))
        << "only " << swaps().size() << " frames drawn";
    expectEscapeTapEndsTheGame();
    std::ifstream written(path, std::ios::binary);
    const std::vector<std::string> lines =
        wholeLines(std::string(std::istreambuf_iterator<char>(written), {}));
    EXPECT_EQ(static_cast<long>(lines.size()),
              static_cast<long>(swaps().size()) * g().linesPerFrame);
    EXPECT_EQ(frameProblems(g(), lines), "");
}

INSTANTIATE_TEST_SUITE_P(, FileOutput, testing::ValuesIn(games), GameName());

/// Unmaps the window, as a desktop does for one iconified or on another workspace.
class HiddenWindow : public FrameWaitsTest {
protected:
    void setVisible(bool visible)
    {
        if (visible)
            XMapWindow(display, window);
        else
            XUnmapWindow(display, window);
        XSync(display, False);
    }
};

TEST_P(HiddenWindow, StepsOnDrawingNothingAtLittleCostAndComesBackAtOnce)
{
    // A moving ball, kept in play by the automatic paddle, and launched again at once should
    // it reach the floor all the same: space stays down to the end.
    tap(XK_g);
    key(XK_space, true);
    std::this_thread::sleep_for(500ms);
    // A second of play in sight, to compare the hidden play with.
    const long linesBefore = game.lineCount();
    const auto playing = Clock::now();
    std::this_thread::sleep_for(1s);
    const double playedSeconds = secondsSince(playing);
    const long linesPlayed = game.lineCount();
    const Image before = screenshot();

    setVisible(false);
    // The game has seen it once a while passes with no frame drawn.
    ASSERT_TRUE(waitUntil([&] { return swapsSince(Clock::now() - 500ms).empty(); }))
        << "the hidden window is still drawn";
    const auto hidden = Clock::now();
    const long linesHidden = game.lineCount();
    const double cpuBefore = processorSeconds(game.id());
    std::this_thread::sleep_for(4s);
    const double cpu = processorSeconds(game.id()) - cpuBefore;
    const double seconds = secondsSince(hidden);
    EXPECT_TRUE(swapsSince(hidden).empty()) << "frames drawn while hidden";
    EXPECT_LT(cpu / seconds, 0.02) << "the hidden game used " << cpu << " s of processor time in "
                                   << seconds << " s";
    const long linesShown = game.lineCount();

    const auto shown = Clock::now();
    setVisible(true);
    ASSERT_TRUE(waitUntil([&] { return !swapsSince(shown).empty(); }))
        << "no frame drawn once shown again";
    RecordProperty("firstFrameAfterShowingMs",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        swapsSince(shown)[0].at - shown)
                                        .count()));

    if (g().linesPerFrame == 0) {
        // 2D writes nothing: the ball's having moved shows in the picture.
        EXPECT_NE(screenshot().pixels, before.pixels) << "the picture is as before hiding";
        key(XK_space, false);
        return;
    }
    key(XK_space, false);
    // The ball went on while hidden, at its speed while shown: the path it took between frames
    // in a second of play before hiding, and while hidden, each over its time.
    const std::vector<std::string> lines = game.lines();
    const auto pathOver = [&](long from, long to) {
        from -= from % g().linesPerFrame;
        const std::vector<Position> path = ballPath(
            g(), std::vector<std::string>(lines.begin() + from, lines.begin() + to));
        double length = 0;
        // A ball put back on the paddle jumps there; no frame moves it that far.
        for (size_t i = 1; i < path.size(); ++i)
            if (const double step = distance(path[i - 1], path[i]); step < 2)
                length += step;
        return length;
    };
    EXPECT_GT(linesShown - linesHidden, 10 * g().linesPerFrame)
        << "the hidden game wrote almost no frames: did it step?";
    const double shownSpeed = pathOver(linesBefore, linesPlayed) / playedSeconds;
    const double hiddenSpeed = pathOver(linesHidden, linesShown) / seconds;
    EXPECT_GT(shownSpeed, 0.1) << "the ball did not move in sight";
    EXPECT_GT(hiddenSpeed, shownSpeed / 2) << "the ball went slower while hidden";
    EXPECT_LT(hiddenSpeed, shownSpeed * 1.5) << "the ball went faster while hidden";
}

INSTANTIATE_TEST_SUITE_P(, HiddenWindow, testing::ValuesIn(games), GameName());

/// Where the window stands on the screen, and its size.
struct Placement {
    int x, y, width, height;

    bool operator==(const Placement&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placement& p)
{
    return out << p.width << "x" << p.height << "+" << p.x << "+" << p.y;
}

class Fullscreen : public FrameWaitsTest {
protected:
    Placement placement()
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }

    /// Taps F11 and waits for the window to take `expected`; the picture then is of that size.
    void toggleTo(const Placement& expected)
    {
        tap(XK_F11);
        Placement now{};
        EXPECT_TRUE(waitUntil([&] { return (now = placement()) == expected; }))
            << "after F11 the window is " << now << ", not " << expected;
        width = now.width;
        height = now.height;
        // A few frames at the new size.
        const auto resized = Clock::now();
        EXPECT_TRUE(waitUntil([&] { return swapsSince(resized).size() >= 3; }));
    }

    /// The picture shows the zone as the camera does for the window's size.
    void expectTheZoneInProportion()
    {
        const Image shot = screenshot();
        if (g().linesPerFrame > 0) {
            expectZoneFrontInPlace(shot);
        } else {
            // The 2D floor's blue reaches the zone's two sides, 0 and 6, and no farther.
            const Projection screen{static_cast<double>(width), static_cast<double>(height)};
            const auto isBlue = [](const Rgb& p) { return p.b > 200 && p.r < 40 && p.g < 40; };
            const int y = screen.line(-0.05);
            for (double x : {0.05, 3.0, 5.95})
                EXPECT_TRUE(isBlue(shot.at(screen.column(x), y))) << "no floor at x " << x;
            for (double x : {-0.15, 6.15})
                EXPECT_FALSE(isBlue(shot.at(screen.column(x), y))) << "floor at x " << x;
        }
        if (HasFailure())
            shot.save(std::string("/tmp/") + g().name + "-fullscreen.ppm");
    }

    const Placement windowed{100, 100, 1028, 768};
    const Placement wholeScreen{0, 0, 1280, 1024};
};

TEST_P(Fullscreen, F11TwiceGoesBackToTheWindowAndItsPicture)
{
    ASSERT_EQ(placement(), windowed);
    // The ball waits on the paddle, so the picture stays as it is.
    const Image windowedPicture = screenshot();
    toggleTo(wholeScreen);
    expectTheZoneInProportion();
    toggleTo(windowed);
    EXPECT_TRUE(waitUntil([&] { return screenshot().pixels == windowedPicture.pixels; }))
        << "the picture is not as before F11";
    expectEscapeTapEndsTheGame();
}

INSTANTIATE_TEST_SUITE_P(, Fullscreen, testing::ValuesIn(games), GameName());

class StartedFullscreen : public Fullscreen {
protected:
    StartedFullscreen()
    {
        arguments = {"--fullscreen"};
        expectedWidth = 1280;
        expectedHeight = 1024;
    }
};

TEST_P(StartedFullscreen, CoversTheScreenUntilF11)
{
    EXPECT_EQ(placement(), wholeScreen);
    expectTheZoneInProportion();
    toggleTo(windowed);
    expectTheZoneInProportion();
}

INSTANTIATE_TEST_SUITE_P(, StartedFullscreen, testing::ValuesIn(games), GameName());

/// The one line the game leaves on standard error when its window system goes.
class LostWindow : public FrameWaitsTest {
protected:
    /// Expects the game to end by itself with status 1, with `line` after the game's name as
    /// the one line it wrote to standard error since the test began.
    void expectEndWith(const std::string& line)
    {
        const auto since = Clock::now();
        const std::optional<int> status = game.waitForExit();
        ASSERT_TRUE(status) << "the game still runs";
        RecordProperty("endedAfterMs", static_cast<int>(secondsSince(since) * 1000));
        EXPECT_EQ(describeStatus(*status), "exit 1");
        // Once the game has ended, all it wrote has been read.
        const std::vector<std::string> lines = game.errorLines();
        ASSERT_GE(lines.size(), before);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
                  std::vector<std::string>{std::string(g().name) + ": " + line});
    }

    void SetUp() override
    {
        FrameWaitsTest::SetUp();
        before = game.errorLines().size();
    }

    /// Lines on standard error before the test began, long read by then: the game writes
    /// them, if any, before its first frame.
    size_t before = 0;
};

TEST_P(LostWindow, TheXServerGoneEndsTheGameWithOneLine)
{
    // The test's own connection goes first: it would see the server go too.
    XCloseDisplay(display);
    display = nullptr;
    server.stop();
    expectEndWith("the X server closed the connection");
}

TEST_P(LostWindow, TheWindowDestroyedByAnotherProgramEndsTheGameWithOneLine)
{
    XDestroyWindow(display, window);
    XSync(display, False);
    expectEndWith("the window was destroyed");
}

TEST_P(LostWindow, TheHiddenWindowDestroyedEndsTheGameWithOneLine)
{
    XUnmapWindow(display, window);
    XSync(display, False);
    // Hidden, the game draws nothing that would meet the window's end.
    ASSERT_TRUE(waitUntil([&] { return swapsSince(Clock::now() - 500ms).empty(); }))
        << "the hidden window is still drawn";
    XDestroyWindow(display, window);
    XSync(display, False);
    expectEndWith("the window was destroyed");
}

INSTANTIATE_TEST_SUITE_P(, LostWindow, testing::ValuesIn(games), GameName());

}  // namespace
