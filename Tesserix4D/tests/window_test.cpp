// The real game in a real window: each test starts its own Xvfb and its own game, drives the
// window with XTest key and pointer events, and watches the console lines and the pixels.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// How long any wait may take. Generous: the game runs under AddressSanitizer on a software
/// renderer, possibly on a busy machine.
constexpr auto waitLimit = 60s;

constexpr double keySpeed = 2.5;  // units per second for every paddle key

/// Polls `done` until it holds or `limit` passes; true if it held.
bool waitUntil(const std::function<bool()>& done, Clock::duration limit = waitLimit)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline)
            return done();
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Asks `pid` to end with SIGTERM and reaps it, killing it outright if it outlives `limit`.
void stopProcess(pid_t pid, Clock::duration limit = 10s)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

/// A private X server: Xvfb picks a free display itself and tells us which through a pipe,
/// so tests running side by side never share one.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb() { stop(); }

    /// Starts the server; empty on success, else what went wrong.
    std::string start()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return "pipe2 failed";
        const std::string fdText = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb",   "-displayfd", fdText, "-screen", "0",
                                         "1280x1024x24", "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        pid = fork();
        if (pid < 0)
            return "fork failed";
        if (pid == 0) {
            // Only the write end crosses exec; the server writes the display number there.
            fcntl(fds[1], F_SETFD, 0);
            const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
            if (devNull >= 0)
                dup2(devNull, 0);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);

        std::string text;
        const auto deadline = Clock::now() + waitLimit;
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - Clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (text.find('\n') == std::string::npos)
            return "Xvfb did not report a display (is /usr/bin/Xvfb installed?)";
        name = ":" + text.substr(0, text.find('\n'));
        return {};
    }

    void stop()
    {
        stopProcess(pid);
        pid = -1;
    }

    std::string name;

private:
    pid_t pid = -1;
};

/// One console line: the eight numbers the game prints every frame.
struct Line {
    double ballW, paddleW, ballX, wallX, ballY, wallY, ballZ, wallZ;
};

std::optional<Line> parseLine(const std::string& text)
{
    std::istringstream in(text);
    Line l{};
    if (!(in >> l.ballW >> l.paddleW >> l.ballX >> l.wallX >> l.ballY >> l.wallY >> l.ballZ >>
          l.wallZ))
        return std::nullopt;
    std::string rest;
    if (in >> rest)
        return std::nullopt;
    return l;
}

/// The game as a child process whose stdout a thread drains line by line; the game blocks
/// once the pipe fills, so the reading never pauses.
class Game {
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() { stop(); }

    std::string start(const std::string& display)
    {
        std::vector<std::string> env;
        std::string asan = "detect_leaks=0";
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('='));
            if (key == "ASAN_OPTIONS")
                asan = entry.substr(key.size() + 1) + ":detect_leaks=0";
            else if (key != "DISPLAY" && key != "LP_NUM_THREADS" && key != "LIBGL_ALWAYS_SOFTWARE")
                env.push_back(entry);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("LP_NUM_THREADS=1");
        env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
        env.push_back("ASAN_OPTIONS=" + asan);
        std::vector<char*> envp;
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = TESSERIX4D_PROGRAM;
        char* argv[] = {program.data(), nullptr};

        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return "pipe2 failed";
        pid = fork();
        if (pid < 0)
            return "fork failed";
        if (pid == 0) {
            dup2(fds[1], 1);
            execve(argv[0], argv, envp.data());
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
        reader = std::thread([this] { readLines(); });
        return {};
    }

    /// Waits up to the limit for the game to end by itself; its wait status, if it did.
    std::optional<int> waitForExit()
    {
        int status = 0;
        const bool ended = waitUntil([&] {
            const pid_t r = waitpid(pid, &status, WNOHANG);
            return r == pid || r < 0;
        });
        if (!ended)
            return std::nullopt;
        pid = -1;
        return status;
    }

    void stop()
    {
        stopProcess(pid);
        pid = -1;
        if (reader.joinable())
            reader.join();
        if (out >= 0)
            close(out);
        out = -1;
    }

    long lineCount() const
    {
        std::lock_guard lock(mutex);
        return count;
    }

    std::string firstLine() const
    {
        std::lock_guard lock(mutex);
        return first;
    }

    std::string latestLine() const
    {
        std::lock_guard lock(mutex);
        return latest;
    }

    /// The longest gap between two lines that arrived after `since`, in seconds.
    double longestGapSince(Clock::time_point since) const
    {
        std::lock_guard lock(mutex);
        double gap = 0;
        for (size_t i = 1; i < arrivals.size(); ++i)
            if (arrivals[i] >= since)
                gap = std::max(gap, std::chrono::duration<double>(arrivals[i] - arrivals[i - 1])
                                        .count());
        return gap;
    }

private:
    void readLines()
    {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            pending.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                std::lock_guard lock(mutex);
                if (count == 0)
                    first = line;
                latest = line;
                ++count;
                arrivals.push_back(Clock::now());
            }
        }
    }

    pid_t pid = -1;
    int out = -1;
    std::thread reader;
    mutable std::mutex mutex;
    long count = 0;
    std::string first, latest;
    std::vector<Clock::time_point> arrivals;
};

struct Rgb {
    int r, g, b;
};

/// A copy of some of the window's pixels.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    /// Writes a PPM, to look at when a check on the picture fails.
    void save(const std::string& path) const
    {
        std::ofstream file(path, std::ios::binary);
        file << "P6\n" << width << ' ' << height << "\n255\n";
        for (const Rgb& p : pixels)
            file.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
    }
};

bool isBlack(const Rgb& p)
{
    return p.r < 80 && p.g < 80 && p.b < 80;
}

bool isWhite(const Rgb& p)
{
    return p.r > 240 && p.g > 240 && p.b > 240;
}

/// The floor's top: blue, whatever the lighting adds, with little red or green.
bool isFloorBlue(const Rgb& p)
{
    return p.b >= 100 && p.r < 60 && p.g < 60;
}

bool isBrickYellow(const Rgb& p)
{
    return p.r >= 120 && p.g >= 120 && p.b < 80 && std::abs(p.r - p.g) < 60;
}

/// Which pixels of a region are black, by column, so glyphs can be cut apart.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> bits;

    bool operator==(const Mask&) const = default;

    bool at(int x, int y) const { return bits[static_cast<size_t>(y * width + x)]; }

    long count() const { return std::count(bits.begin(), bits.end(), true); }

    bool columnEmpty(int x) const
    {
        for (int y = 0; y < height; ++y)
            if (at(x, y))
                return false;
        return true;
    }

    /// The runs of columns holding black, left to right: one per glyph when glyphs don't touch.
    std::vector<std::pair<int, int>> glyphs() const
    {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < width; ++x) {
            if (columnEmpty(x))
                continue;
            if (!runs.empty() && runs.back().second == x)
                runs.back().second = x + 1;
            else
                runs.emplace_back(x, x + 1);
        }
        return runs;
    }

    /// Whether columns [begin, end) are the same here and in `other`.
    bool sameColumns(const Mask& other, int begin, int end) const
    {
        for (int x = begin; x < end; ++x)
            for (int y = 0; y < height; ++y)
                if (at(x, y) != other.at(x, y))
                    return false;
        return true;
    }

    std::string picture() const
    {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                s += at(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

int ignoreXErrors(Display*, XErrorEvent*)
{
    // A window may go away between listing it and asking its name; that's not our failure.
    return 0;
}

/// A rectangle of the window, in image coordinates: from the top-left corner, y down.
struct Region {
    int x, y, width, height;
};

class GameWindow : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string serverError = server.start();
        ASSERT_EQ(serverError, "");
        display = XOpenDisplay(server.name.c_str());
        ASSERT_NE(display, nullptr) << "cannot open " << server.name;
        XSetErrorHandler(ignoreXErrors);
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));

        const std::string gameError = game.start(server.name);
        ASSERT_EQ(gameError, "");
        ASSERT_TRUE(waitUntil([&] {
            window = findWindow(DefaultRootWindow(display));
            return window != 0 && isViewable() && game.lineCount() >= 3;
        })) << "no viewable \"Tesserix 4D\" window printing lines; lines so far: "
            << game.lineCount();

        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        width = attributes.width;
        height = attributes.height;
        ASSERT_EQ(width, 1028);
        ASSERT_EQ(height, 768);

        // No window manager: keys go to the window under the pointer.
        pointInWindow();
    }

    void TearDown() override
    {
        game.stop();
        if (display)
            XCloseDisplay(display);
        display = nullptr;
        server.stop();
    }

    Window findWindow(Window parent)
    {
        char* name = nullptr;
        if (XFetchName(display, parent, &name) && name) {
            const bool match = std::strcmp(name, "Tesserix 4D") == 0;
            XFree(name);
            if (match)
                return parent;
        }
        Window root, grandparent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, parent, &root, &grandparent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
            found = findWindow(children[i]);
        if (children)
            XFree(children);
        return found;
    }

    bool isViewable()
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    void movePointer(int x, int y)
    {
        XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
        XSync(display, False);
    }

    void pointInWindow() { movePointer(600, 500); }

    void key(KeySym symbol, bool down)
    {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        ASSERT_NE(code, 0) << "no key for " << XKeysymToString(symbol);
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
        XSync(display, False);
    }

    /// A press long enough to span a frame, so the game cannot miss it.
    void tap(KeySym symbol)
    {
        key(symbol, true);
        std::this_thread::sleep_for(60ms);
        key(symbol, false);
    }

    /// Holds a key for at least `least` and at least `frames` frames, so that on a slow
    /// machine a frame is a small part of the hold; at most how long the server saw it down.
    double hold(KeySym symbol, Clock::duration least, long frames = 10)
    {
        const long before = game.lineCount();
        const auto start = Clock::now();
        key(symbol, true);
        const bool held = waitUntil(
            [&] { return Clock::now() - start >= least && game.lineCount() >= before + frames; });
        key(symbol, false);
        const double seconds = secondsSince(start);
        EXPECT_TRUE(held) << "the game drew under " << frames << " frames in " << seconds << " s";
        return seconds;
    }

    /// What a hold that began at `since` may add to the exact distance: a frame at either end
    /// may count whole or not at all.
    double frameSlack(Clock::time_point since) const
    {
        return keySpeed * 3 * game.longestGapSince(since) + 0.2;
    }

    /// A paddle key held for `held` seconds from `since` moved the paddle by `moved`: roughly the
    /// key speed times the hold, with room for a frame either side on a slow machine.
    void expectKeyMotion(double moved, double held, Clock::time_point since, const char* key)
    {
        EXPECT_GT(moved, 0.25 * keySpeed * held) << "held " << key << " for " << held << " s";
        EXPECT_LT(moved, keySpeed * held + frameSlack(since))
            << "held " << key << " for " << held << " s";
    }

    /// Waits for `frames` frames and at least `least`; false if the game stopped drawing.
    bool framesPass(long frames, Clock::duration least = 0ms)
    {
        const long target = game.lineCount() + frames;
        const auto start = Clock::now();
        return waitUntil(
            [&] { return game.lineCount() >= target && Clock::now() - start >= least; });
    }

    void settle(long frames = 10, Clock::duration least = 0ms)
    {
        ASSERT_TRUE(framesPass(frames, least))
            << "the game stopped printing at line " << game.lineCount();
    }

    Line latest()
    {
        const std::string text = game.latestLine();
        const std::optional<Line> line = parseLine(text);
        EXPECT_TRUE(line) << "not eight numbers: \"" << text << '"';
        return line.value_or(Line{});
    }

    Image capture(Region r)
    {
        Image image;
        XImage* x = XGetImage(display, window, r.x, r.y, static_cast<unsigned>(r.width),
                              static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
        if (!x) {
            ADD_FAILURE() << "XGetImage failed";
            return image;
        }
        const auto channel = [](unsigned long pixel, unsigned long mask) {
            const int shift = __builtin_ctzl(mask);
            const unsigned long top = mask >> shift;
            return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
        };
        image.width = r.width;
        image.height = r.height;
        image.pixels.reserve(static_cast<size_t>(r.width * r.height));
        for (int y = 0; y < r.height; ++y)
            for (int px = 0; px < r.width; ++px) {
                const unsigned long p = XGetPixel(x, px, y);
                image.pixels.push_back(
                    {channel(p, x->red_mask), channel(p, x->green_mask), channel(p, x->blue_mask)});
            }
        XDestroyImage(x);
        return image;
    }

    Image screenshot() { return capture({0, 0, width, height}); }

    /// The row `fromBottom` pixels up from the window's bottom edge, as an image row.
    int row(int fromBottom) const { return height - 1 - fromBottom; }

    /// Around the view label: its baseline is 360 pixels up, the glyphs rise above it. It stops
    /// short of the zone's left wall, which some views draw from about x 100.
    Region labelRegion() const { return {15, row(360) - 25, 81, 36}; }

    /// Pixels around the label that are neither background nor text: the scene reaching in.
    long strayLabelPixels()
    {
        const Image image = capture(labelRegion());
        return std::count_if(image.pixels.begin(), image.pixels.end(),
                             [](const Rgb& p) { return !isWhite(p) && !isBlack(p); });
    }

    Mask labelMask()
    {
        const Image image = capture(labelRegion());
        Mask mask{image.width, image.height, {}};
        for (const Rgb& p : image.pixels)
            mask.bits.push_back(isBlack(p));
        return mask;
    }

    /// The label once two reads some frames apart agree, so a frame half drawn is never used.
    Mask settledLabel()
    {
        Mask previous = labelMask();
        Mask now;
        bool drawing = true;
        const bool still = waitUntil([&] {
            drawing = framesPass(3);
            now = labelMask();
            const bool same = now == previous;
            previous = now;
            return same || !drawing;
        });
        EXPECT_TRUE(drawing) << "the game stopped printing at line " << game.lineCount();
        EXPECT_TRUE(still) << "the label never held still";
        return now;
    }

    /// Taps v and waits for the label to change from `before`; false if it never did.
    bool nextView(const Mask& before, Mask& after)
    {
        tap(XK_v);
        if (!waitUntil([&] { return labelMask() != before; }))
            return false;
        after = settledLabel();
        return true;
    }

    /// Holds a key until `reached` says the paddle is at its wall, and for some frames more;
    /// the line from then, or nothing if the wall was never reached.
    std::optional<Line> pushToWall(KeySym symbol, const std::function<bool(const Line&)>& reached)
    {
        key(symbol, true);
        std::optional<Line> there;
        if (waitUntil([&] { return reached(latest()); })) {
            settle(20);
            there = latest();
        }
        key(symbol, false);
        settle();
        return there;
    }

    Xvfb server;
    Game game;
    Display* display = nullptr;
    Window window = 0;
    int width = 0, height = 0;
};

TEST_F(GameWindow, FreshGameWaitsOnThePaddle)
{
    EXPECT_EQ(game.firstLine(), "3.5   3   3.5   0   0.2   5.1   -3.5   0");
    // Untouched, nothing moves: the ball waits for space.
    settle(30);
    EXPECT_EQ(game.latestLine(), game.firstLine());
}

TEST_F(GameWindow, AAndDMoveThePaddleAndTheWaitingBallAlongX)
{
    const Line start = latest();
    auto since = Clock::now();
    double held = hold(XK_a, 800ms);
    settle();
    const Line left = latest();
    expectKeyMotion(start.ballX - left.ballX, held, since, "a");
    EXPECT_GE(left.ballX, 0.5 - 0.03) << "the paddle went through the left wall";
    // Only x changes.
    EXPECT_EQ(left.ballW, start.ballW);
    EXPECT_EQ(left.paddleW, start.paddleW);
    EXPECT_EQ(left.ballZ, start.ballZ);
    EXPECT_EQ(left.ballY, start.ballY);

    since = Clock::now();
    held = hold(XK_d, 400ms);
    settle();
    const Line right = latest();
    expectKeyMotion(right.ballX - left.ballX, held, since, "d");
    EXPECT_LE(right.ballX, 5.5 + 0.03);
}

TEST_F(GameWindow, QAndEMoveThePaddleAndTheWaitingBallAlongW)
{
    const Line start = latest();
    auto since = Clock::now();
    double held = hold(XK_e, 400ms);
    settle();
    const Line up = latest();
    expectKeyMotion(up.paddleW - start.paddleW, held, since, "e");
    EXPECT_GT(up.ballW, start.ballW);
    EXPECT_NEAR(up.ballW, up.paddleW + 0.5, 1e-3) << "the ball left the paddle";
    EXPECT_LE(up.paddleW, 5 + 0.03);
    EXPECT_EQ(up.ballX, start.ballX);
    EXPECT_EQ(up.ballZ, start.ballZ);

    since = Clock::now();
    held = hold(XK_q, 400ms);
    settle();
    const Line down = latest();
    expectKeyMotion(up.paddleW - down.paddleW, held, since, "q");
    EXPECT_NEAR(down.ballW, down.paddleW + 0.5, 1e-3) << "the ball left the paddle";
}

TEST_F(GameWindow, WAndSMoveTheWaitingBallAlongZ)
{
    const Line start = latest();
    hold(XK_w, 300ms);
    settle();
    const Line one = latest();
    const double first = one.ballZ - start.ballZ;
    EXPECT_GT(std::fabs(first), 0.1) << "w did not move the ball on z";
    EXPECT_EQ(one.ballX, start.ballX);
    EXPECT_EQ(one.ballW, start.ballW);

    hold(XK_s, 300ms);
    settle();
    const double second = latest().ballZ - one.ballZ;
    EXPECT_GT(std::fabs(second), 0.1) << "s did not move the ball on z";
    EXPECT_LT(first * second, 0) << "w and s moved the ball the same way on z";
}

TEST_F(GameWindow, PaddleStopsAtTheWalls)
{
    const auto left = pushToWall(XK_a, [](const Line& l) { return l.ballX <= 0.55; });
    ASSERT_TRUE(left) << "holding a never brought the paddle to the left wall";
    EXPECT_NEAR(left->ballX, 0.5, 0.03);

    const auto right = pushToWall(XK_d, [](const Line& l) { return l.ballX >= 5.45; });
    ASSERT_TRUE(right) << "holding d never brought the paddle to the right wall";
    EXPECT_NEAR(right->ballX, 5.5, 0.03);

    const auto high = pushToWall(XK_e, [](const Line& l) { return l.paddleW >= 4.95; });
    ASSERT_TRUE(high) << "holding e never brought the paddle to the high-w wall";
    EXPECT_NEAR(high->paddleW, 5, 0.03);
    EXPECT_NEAR(high->ballW, 5.5, 0.03);

    const auto low = pushToWall(XK_q, [](const Line& l) { return l.paddleW <= 0.15; });
    ASSERT_TRUE(low) << "holding q never brought the paddle to the low-w wall";
    EXPECT_NEAR(low->paddleW, 0.1, 0.03);
    EXPECT_NEAR(low->ballW, 0.6, 0.03);
}

TEST_F(GameWindow, KeyReleasedOutsideTheWindowStopsThePaddle)
{
    key(XK_e, true);
    const bool rising = waitUntil([&] { return latest().paddleW > 3.001; });
    // The release happens over the bare root window, so the game never sees it.
    movePointer(5, 5);
    key(XK_e, false);
    ASSERT_TRUE(rising) << "holding e did not move the paddle";

    settle(10, 200ms);
    const double w1 = latest().paddleW;
    settle(10, 1s);
    const double w2 = latest().paddleW;
    EXPECT_NEAR(w2, w1, 1e-4) << "the paddle kept moving after e was let go";
    EXPECT_LT(w2, 4.9) << "the paddle ran on towards the wall";
}

TEST_F(GameWindow, SpaceLaunchesTheBall)
{
    EXPECT_EQ(latest().ballY, 0.2);
    key(XK_space, true);
    std::this_thread::sleep_for(150ms);
    key(XK_space, false);
    EXPECT_TRUE(waitUntil([&] { return latest().ballY > 0.3; }))
        << "the ball stayed at y " << latest().ballY;
}

TEST_F(GameWindow, RPutsPaddleAndBallBack)
{
    hold(XK_a, 300ms);
    tap(XK_space);
    ASSERT_TRUE(waitUntil([&] { return latest().ballY > 0.3; })) << "the ball never left";
    tap(XK_r);
    // Frames after the reset, not the one just after it: a paddle left where it was would
    // only pull the ball back to itself in the next step.
    settle();
    EXPECT_EQ(game.latestLine(), game.firstLine());
}

TEST_F(GameWindow, ReleasingVCyclesTheViewLabel)
{
    const Mask xyz = settledLabel();
    ASSERT_GT(xyz.count(), 30) << "no label at the left of the window";
    // The masks compare text only while the scene leaves the label's ground white.
    EXPECT_EQ(strayLabelPixels(), 0);
    Mask wyz, xyw, again;
    ASSERT_TRUE(nextView(xyz, wyz)) << "releasing v left the label as it was";
    EXPECT_EQ(strayLabelPixels(), 0);
    ASSERT_TRUE(nextView(wyz, xyw)) << "the second v left the label as it was";
    EXPECT_EQ(strayLabelPixels(), 0);
    ASSERT_TRUE(nextView(xyw, again)) << "the third v left the label as it was";
    EXPECT_EQ(again, xyz) << "three views on, the label is not XYZ again:\n" << again.picture();
    EXPECT_NE(xyz, wyz);
    EXPECT_NE(wyz, xyw);
    EXPECT_NE(xyz, xyw);

    const auto glyphs = xyz.glyphs();
    ASSERT_EQ(glyphs.size(), 3u) << "XYZ should be three separate glyphs:\n" << xyz.picture();
    ASSERT_EQ(xyw.glyphs().size(), 3u) << xyw.picture();
    ASSERT_EQ(wyz.glyphs().size(), 3u) << wyz.picture();
    const auto [xBegin, xEnd] = glyphs[0];
    const int zBegin = glyphs[2].first;
    EXPECT_TRUE(xyz.sameColumns(xyw, 0, glyphs[1].second))
        << "XYZ and XYW should share X and Y:\n" << xyz.picture() << '\n' << xyw.picture();
    EXPECT_FALSE(xyz.sameColumns(xyw, zBegin, xyz.width))
        << "the last glyph should differ:\n" << xyz.picture() << '\n' << xyw.picture();
    EXPECT_FALSE(xyz.sameColumns(wyz, xBegin, xEnd))
        << "WYZ should begin with another glyph:\n" << xyz.picture() << '\n' << wyz.picture();
}

TEST_F(GameWindow, FirstFramesShowFloorBricksAndHelp)
{
    settle(10);
    const Image shot = screenshot();
    long blue = 0, yellow = 0;
    for (const Rgb& p : shot.pixels) {
        blue += isFloorBlue(p);
        yellow += isBrickYellow(p);
    }
    long black = 0, white = 0;
    for (int y = row(30); y <= row(8); ++y)
        for (int x = 20; x < 700; ++x) {
            black += isBlack(shot.at(x, y));
            white += isWhite(shot.at(x, y));
        }
    EXPECT_GT(blue, 20000) << "too little of the floor";
    EXPECT_GT(yellow, 500) << "too few bricks";
    EXPECT_GT(black, 500) << "no help line";
    EXPECT_GT(white, 5000) << "no white around the help line";
    if (HasFailure())
        shot.save("/tmp/tesserix4d-first-frame.ppm");
}

TEST_F(GameWindow, EscapeEndsTheGame)
{
    // Held until the game ends: the game reads Escape from its raw key table, where a press
    // and release handled before the same frame cancel out.
    key(XK_Escape, true);
    const std::optional<int> status = game.waitForExit();
    key(XK_Escape, false);
    ASSERT_TRUE(status) << "the game still runs after Escape";
    ASSERT_TRUE(WIFEXITED(*status)) << "wait status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
