/*
 * Runs a game for real under a private X server and drives it from a test. SetUp() starts Xvfb,
 * connects to it, launches the game with a prepared environment and waits for its window, its size
 * and its first lines. Input goes in through XTest; results come back as pixels from XGetImage, as
 * lines a reader thread collects from the game's standard output, and as swap notes in a file.
 * Waits for the game poll against a deadline, so a game that hangs fails the test instead of
 * blocking it. TearDown() ends the game first and the server last.
 */
#include "window_harness.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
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
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace wintest {

// Asks the condition once more after the deadline, so a test thread that slept too long on a busy
// machine does not report a timeout for something that has come true meanwhile.
bool waitUntil(const std::function<bool()>& done, Clock::duration limit)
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

namespace {

/// Asks `pid` to end with SIGTERM and reaps it, killing it outright if it outlives `limit`.
void stopProcess(pid_t pid, Clock::duration limit = 10s)
{
    // To kill(), 0 means the caller's own process group and -1 every process it may signal, so an
    // unset or already reaped pid must end here.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // A frozen game acts on the SIGTERM only once it goes on.
    kill(pid, SIGCONT);
    const auto deadline = Clock::now() + limit;
    int status = 0;
    // waitpid() gives 0 while the child runs; the pid once reaped, or -1 for no such child, ends
    // the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this wait may block; it also keeps the child from
            // staying a zombie.
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

// Builds the null-terminated array exec takes. The pointers reach into the strings themselves, so
// `strings` must outlive the result and stay unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Xlib's default handler would end the whole test process. With this one, the failed call just
// reports failure through its own return value.
int ignoreXErrors(Display*, XErrorEvent*)
{
    // A window may go away between listing it and asking its name; that's not our failure.
    return 0;
}

}  // namespace

// Returns an empty string on success, else what went wrong. Xvfb picks a free display itself and
// reports the number through the pipe, so tests running side by side need not agree on numbers.
std::string Xvfb::start()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return "pipe2 failed";
    std::vector<std::string> args = {"Xvfb",         "-displayfd", std::to_string(fds[1]),
                                     "-screen",      "0",          "1280x1024x24",
                                     "-nolisten",    "tcp",        "-noreset"};
    std::vector<char*> argv = pointers(args);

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
        // _exit() and not exit(): the forked copy must not run the test's exit handlers or flush
        // its buffers a second time.
        _exit(127);
    }
    // While the test kept this end open, read() would not report the end of the pipe if Xvfb died
    // without writing a number, and the loop would run to its limit.
    close(fds[1]);

    std::string text;
    const auto deadline = Clock::now() + waitLimit;
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        // A timeout or an interrupted poll() goes back to the top, where the time left decides.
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
    // If the server writes 99 and a newline, the name is ":99", the form XOpenDisplay() and
    // DISPLAY take.
    name = ":" + text.substr(0, text.find('\n'));
    return {};
}

void Xvfb::stop()
{
    stopProcess(pid);
    pid = -1;
}

// Prepares the environment and arguments completely before fork(), so the child only has to
// rearrange descriptors and exec. An empty result means that the fork succeeded; a program that
// cannot be executed shows up later, as exit status 127.
std::string GameProcess::start(const std::string& program, const std::string& display,
                               bool closedOutput, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment, int output,
                               int errors)
{
    // "A=1" gives "A". An entry without an equals sign gives itself whole, which is how a bare
    // NAME in `environment` matches the inherited variable and keeps it out.
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    const auto setHere = [&](const std::string& key) {
        return std::any_of(environment.begin(), environment.end(),
                           [&](const std::string& entry) { return name(entry) == key; });
    };
    std::vector<std::string> env;
    // A recorder preloaded by a test comes before the sanitizers' runtime.
    std::string asan = "detect_leaks=0:verify_asan_link_order=0";
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = name(entry);
        // Inherited options go in front, because a later setting of the same option wins: an
        // inherited "a=1" becomes "a=1:detect_leaks=0:verify_asan_link_order=0".
        if (key == "ASAN_OPTIONS")
            asan = entry.substr(key.size() + 1) + ":" + asan;
        else if (key != "DISPLAY" && key != "LP_NUM_THREADS" && key != "LIBGL_ALWAYS_SOFTWARE" &&
                 !setHere(key))
            env.push_back(entry);
    }
    // Bare names have done their work in the loop above and are not passed on.
    std::copy_if(environment.begin(), environment.end(), std::back_inserter(env),
                 [](const std::string& entry) { return entry.find('=') != std::string::npos; });
    env.push_back("DISPLAY=" + display);
    // Mesa reads this and the next setting: software rendering, with a single rasterizer thread.
    env.push_back("LP_NUM_THREADS=1");
    env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    env.push_back("ASAN_OPTIONS=" + asan);
    std::vector<char*> envp = pointers(env);
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers(args);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return "pipe2 failed";
    pid = fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        // The pipe then has no writer after exec, and the reader sees its end at once.
        if (closedOutput)
            close(1);
        else
            dup2(output >= 0 ? output : fds[1], 1);
        // A descriptor made by dup2() does not inherit close-on-exec, so the game keeps it while
        // the pipe's original ends close at exec.
        if (errors >= 0)
            dup2(errors, 2);
        // execve() does not search PATH, so `program` must be a path; a bare name is looked for in
        // the working directory.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The test's copy of the write end must go, or the reader would not see the pipe end with the
    // game, and the joins in waitForExit() and stop() would hang.
    close(fds[1]);
    out = fds[0];
    reader = std::thread([this] { readLines(); });
    return {};
}

// Returns the raw wait status, to be read with WIFEXITED() and its kin, or nothing if no game
// runs, the limit passed or waitpid() failed. After success the pid is forgotten, so stop() cannot
// signal another process that was given the same number.
std::optional<int> GameProcess::waitForExit()
{
    if (pid <= 0)
        return std::nullopt;
    int status = 0;
    pid_t reaped = 0;
    // A failed waitpid ends the wait too, but with no status: it says nothing of how the game
    // ended.
    waitUntil([&] {
        reaped = waitpid(pid, &status, WNOHANG);
        return reaped != 0;
    });
    if (reaped != pid)
        return std::nullopt;
    pid = -1;
    // The game's end closed its side of the pipe: once the reader has drained it, output()
    // holds everything the game wrote.
    if (reader.joinable())
        reader.join();
    return status;
}

// The order matters: the game's end closes the pipe's writer, which lets the reader return from
// read(), and only after the join may `out` be closed, or the thread could read from a descriptor
// number already reused. A second call finds nothing left to do.
void GameProcess::stop()
{
    stopProcess(pid);
    pid = -1;
    if (reader.joinable())
        reader.join();
    if (out >= 0)
        close(out);
    out = -1;
}

// SIGSTOP can be neither caught nor ignored. True says that the signal was sent; undo it with
// thaw().
bool GameProcess::freeze()
{
    return pid > 0 && kill(pid, SIGSTOP) == 0;
}

bool GameProcess::thaw()
{
    return pid > 0 && kill(pid, SIGCONT) == 0;
}

// The reader thread appends while a test asks, so this and the accessors below take the lock, and
// those that return text return copies, which later lines cannot invalidate.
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

// Unlike lines(), this includes the newlines and an unfinished last line.
std::string GameProcess::output() const
{
    std::lock_guard lock(mutex);
    return written;
}

// The longest time in seconds between neighbouring lines, 0 for fewer than two. A gap counts whole
// if it ends at or after `since`, even if it began earlier: arrivals at 1.0, 1.5 and 3.0 with
// `since` at 2.0 give 1.5. The silence after the latest line is not included.
double GameProcess::longestGapSince(Clock::time_point since) const
{
    std::lock_guard lock(mutex);
    double gap = 0;
    for (size_t i = 1; i < arrivals.size(); ++i)
        if (arrivals[i] >= since)
            gap = std::max(gap,
                           std::chrono::duration<double>(arrivals[i] - arrivals[i - 1]).count());
    return gap;
}

// Runs on the reader thread until the pipe ends or fails. A read may stop inside a line, so
// `lineStart` marks where the unfinished one begins: after "ab\ncd" the line "ab" is stored and
// `lineStart` is 3; a later "e\n" completes "cde".
void GameProcess::readLines()
{
    size_t lineStart = 0;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        // Taken only after read() has returned: held during it, the lock would block the accessors
        // for as long as the game is silent.
        std::lock_guard lock(mutex);
        written.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = written.find('\n', lineStart)) != std::string::npos) {
            all.push_back(written.substr(lineStart, end - lineStart));
            arrivals.push_back(Clock::now());
            lineStart = end + 1;
        }
    }
}

long Image::count(const std::function<bool(const Rgb&)>& match) const
{
    return std::count_if(pixels.begin(), pixels.end(), match);
}

// Writes a binary PPM: a text header with the size and the highest channel value, then three bytes
// per pixel in the order of `pixels`.
void Image::save(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    for (const Rgb& p : pixels)
        file.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
}

GameWindowTest::GameWindowTest(std::string programPath, std::string windowTitle, long frames,
                               long lines)
    : program(std::move(programPath)),
      title(std::move(windowTitle)),
      readyFrames(frames),
      linesPerFrame(lines)
{
}

// A failed ASSERT leaves this function early, and gtest then skips the test body but still calls
// TearDown(), which therefore has to cope with parts that were never started.
void GameWindowTest::SetUp()
{
    const std::string serverError = server.start();
    ASSERT_EQ(serverError, "");
    display = XOpenDisplay(server.name.c_str());
    ASSERT_NE(display, nullptr) << "cannot open " << server.name;
    XSetErrorHandler(ignoreXErrors);
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));

    std::vector<std::string> gameEnvironment = environment;
    int errorFd = -1;
    if (captureErrors) {
        char path[] = "/tmp/tesserix-errors-XXXXXX";
        errorFd = mkstemp(path);
        ASSERT_GE(errorFd, 0) << "no file for the game's standard error";
        errorRecord = path;
    }
    if (recordSwaps) {
        char path[] = "/tmp/tesserix-swaps-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0) << "no file for the swap recorder";
        // mkstemp() serves only to make a unique, empty file; the recorder opens it again by its
        // path and appends.
        close(fd);
        swapRecord = path;
        gameEnvironment.push_back(std::string("LD_PRELOAD=") + TESSERIX_SWAP_RECORDER);
        gameEnvironment.push_back("TESSERIX_SWAP_RECORD=" + swapRecord);
    }
    const std::string gameError = game.start(program, server.name, closedOutput, arguments,
                                             gameEnvironment, standardOutput, errorFd);
    // The game got its own copy of the descriptor at fork(), so closing the test's does not affect
    // it.
    if (errorFd >= 0)
        close(errorFd);
    ASSERT_EQ(gameError, "");
    // The window is searched for anew at each poll, and viewability is asked only once it is
    // found. The line count is frames times lines: 5 ready frames of 2 lines wait for 10, and 0
    // ready frames wait for none.
    ASSERT_TRUE(waitUntil([&] {
        window = findWindow(DefaultRootWindow(display));
        return window != 0 && isViewable() && game.lineCount() >= readyFrames * linesPerFrame;
    })) << "no viewable \"" << title << "\" window with " << readyFrames
        << " frames written; lines so far: " << game.lineCount();

    // A game may show its window before it takes its size, as one started fullscreen does.
    XWindowAttributes attributes;
    // A timeout is not reported here; the two size checks below then fail and show the size the
    // window really has.
    waitUntil([&] {
        XGetWindowAttributes(display, window, &attributes);
        return attributes.width == expectedWidth && attributes.height == expectedHeight;
    }, 10s);
    width = attributes.width;
    height = attributes.height;
    ASSERT_EQ(width, expectedWidth);
    ASSERT_EQ(height, expectedHeight);

    pointInWindow();
}

// The game ends while its server still runs, so it can act on SIGTERM instead of losing its
// connection. The test's own connection closes before the server stops, because Xlib ends the
// process when it finds a connection broken.
void GameWindowTest::TearDown()
{
    game.stop();
    if (display)
        XCloseDisplay(display);
    display = nullptr;
    server.stop();
    if (!swapRecord.empty())
        unlink(swapRecord.c_str());
    swapRecord.clear();
    if (!errorRecord.empty())
        unlink(errorRecord.c_str());
    errorRecord.clear();
}

// Searches depth first, `parent` itself before its children, for a window whose name equals
// `title` exactly; 0 if there is none. A window that vanishes midway just counts as no match.
Window GameWindowTest::findWindow(Window parent)
{
    char* name = nullptr;
    if (XFetchName(display, parent, &name) && name) {
        const bool match = title == name;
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

// Viewable is more than mapped: the ancestors must be mapped too. XGetImage() needs this of the
// window it reads.
bool GameWindowTest::isViewable()
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

// The coordinates count from the screen's corner, not the window's. XTest's last argument is a
// delay, and CurrentTime is 0, so the event happens at once; XSync() returns after the server has
// handled it.
void GameWindowTest::movePointer(int x, int y)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

// A failed ASSERT leaves only this function, so a caller that must not go on has to check
// HasFatalFailure().
void GameWindowTest::key(KeySym symbol, bool down)
{
    const KeyCode code = keycodeOf(symbol);
    ASSERT_NE(code, 0) << "no key for " << XKeysymToString(symbol);
    keycode(code, down);
}

// Returns the lowest keycode that makes `symbol` in the group now in force, at either of the first
// two levels, normally plain and with Shift. It does not tell which level matched, and no modifier
// is pressed for it. 0, which is no valid keycode, means none.
KeyCode GameWindowTest::keycodeOf(KeySym symbol)
{
    // XKeysymToKeycode looks in every group: with two layouts it may give a key that makes
    // the symbol only in the group not in force. The map is asked afresh, as Xlib's copy
    // may not have caught up with a new keymap yet.
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!keyboard)
        return 0;
    KeyCode found = 0;
    // The counter is an int because the highest keycode may be 255, after which a KeyCode would
    // wrap to 0 and the loop would not end.
    for (int code = keyboard->min_key_code; code <= keyboard->max_key_code && !found; ++code) {
        const auto key = static_cast<KeyCode>(code);
        const int groups = XkbKeyNumGroups(keyboard, key);
        // A key without groups makes no symbol, and would make the modulo below divide by zero.
        // With group 1 in force, a key of one group is read in group 1 % 1 = 0, a key of two in
        // group 1.
        if (groups == 0)
            continue;
        // A key with fewer groups than the one in force wraps around, as XKB does by default.
        const int group = state.group % groups;
        for (int level = 0; level < 2 && level < XkbKeyGroupWidth(keyboard, key, group); ++level)
            if (XkbKeySymEntry(keyboard, key, level, group) == symbol)
                found = key;
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

void GameWindowTest::keycode(KeyCode code, bool down)
{
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XSync(display, False);
}

// Exchanges the complete rows of symbols of the two keys. Both rows are read before either is
// written; otherwise both keys would end up with the same symbols.
void GameWindowTest::swapKeys(KeySym a, KeySym b)
{
    const KeyCode codeA = keycodeOf(a), codeB = keycodeOf(b);
    ASSERT_NE(codeA, 0) << "no key for " << XKeysymToString(a);
    ASSERT_NE(codeB, 0) << "no key for " << XKeysymToString(b);
    int perKeycode = 0;
    KeySym* rowA = XGetKeyboardMapping(display, codeA, 1, &perKeycode);
    KeySym* rowB = XGetKeyboardMapping(display, codeB, 1, &perKeycode);
    ASSERT_TRUE(rowA && rowB);
    // What xmodmap -e "keycode A = ..." does: the server then tells every client, the game
    // included, of the new mapping before it handles any later request of ours.
    XChangeKeyboardMapping(display, codeA, perKeycode, rowB, 1);
    XChangeKeyboardMapping(display, codeB, perKeycode, rowA, 1);
    XFree(rowA);
    XFree(rowB);
    // Xlib takes up the new mapping from those notices as it reads them.
    EXPECT_TRUE(waitUntil([&] {
        XSync(display, False);
        return keycodeOf(a) == codeB && keycodeOf(b) == codeA;
    })) << "the keyboard mapping did not change";
}

// `layouts` is a comma-separated list: "us,de" makes two groups, 0 and 1, between which
// lockGroup() switches.
void GameWindowTest::setLayouts(const std::string& layouts)
{
    std::vector<std::string> args = {"setxkbmap", "-display", server.name, "-layout", layouts};
    std::vector<char*> argv = pointers(args);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    pid_t reaped = 0;
    const bool ended = waitUntil([&] {
        reaped = waitpid(pid, &status, WNOHANG);
        return reaped != 0;
    });
    // After a timeout the child is still running and unreaped, so it is ended here before the
    // assertion leaves the function.
    if (!ended)
        stopProcess(pid);
    // If setxkbmap cannot be executed the child exits with 127, which shows here as wait status
    // 32512, that is 127 times 256.
    ASSERT_TRUE(ended && reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "setxkbmap -layout " << layouts << " failed, wait status " << status;
    // Once it is done the server has the new keymap, and has told every client.
    XSync(display, False);
}

// XkbLockGroup() only sends the request. Reading the state back makes sure that the group is in
// force before the next keycodeOf() or key press depends on it. Groups count from 0.
void GameWindowTest::lockGroup(int group)
{
    ASSERT_TRUE(XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group)));
    EXPECT_TRUE(waitUntil([&] {
        XkbStateRec state{};
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state.group == group;
    })) << "the keyboard did not switch to group " << group;
}

// The key is down for about 60 ms, so a game that looks at held keys once a frame may miss it if
// its frames are longer. tapInOneFrame() does not depend on the frame rate.
void GameWindowTest::tap(KeySym symbol)
{
    key(symbol, true);
    std::this_thread::sleep_for(60ms);
    key(symbol, false);
}

// Keycodes are looked up before the freeze, so a missing key cannot leave the game stopped. All
// presses come before the releases: for a and b the game gets a down, b down, a up, b up.
void GameWindowTest::tapInOneFrame(const std::vector<KeySym>& symbols)
{
    std::vector<KeyCode> codes;
    for (KeySym symbol : symbols) {
        codes.push_back(keycodeOf(symbol));
        ASSERT_NE(codes.back(), 0) << "no key for " << XKeysymToString(symbol);
    }
    // With the game stopped, the presses and releases all wait for it. Once the server has
    // answered, it has sent them on.
    ASSERT_TRUE(game.freeze());
    for (KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (KeyCode code : codes)
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(game.thaw());
}

Image GameWindowTest::capture(Region r)
{
    Image image;
    XImage* x = XGetImage(display, window, r.x, r.y, static_cast<unsigned>(r.width),
                          static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
    // A region that reaches outside the window makes the server refuse, which gives null here. The
    // failure is recorded without ending the test, and the caller gets an empty image.
    if (!x) {
        ADD_FAILURE() << "XGetImage failed";
        return image;
    }
    // Scales one colour channel to 0 to 255 by its mask. Mask 0xff0000 has shift 16 and top 255,
    // so pixel 0x804020 gives 128; a five-bit mask 0xf800 has top 31, so a value of 16 gives 131.
    // The mask must not be 0, for which __builtin_ctzl() is undefined.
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

bool GameWindowTest::framesPass(long frames, Clock::duration least)
{
    const long target = game.lineCount() + frames * linesPerFrame;
    const auto start = Clock::now();
    return waitUntil([&] { return game.lineCount() >= target && Clock::now() - start >= least; });
}

void GameWindowTest::settle(long frames, Clock::duration least)
{
    ASSERT_TRUE(framesPass(frames, least))
        << "the game stopped writing at line " << game.lineCount();
}

// key() returns after XSync(), so the press falls after `start` and the release before the time is
// taken: the result cannot be shorter than the hold the server saw. The key is released before a
// missing frame is reported.
double GameWindowTest::hold(KeySym symbol, Clock::duration least, long frames)
{
    const auto start = Clock::now();
    key(symbol, true);
    const bool held = framesPass(frames, least);
    key(symbol, false);
    const double seconds = secondsSince(start);
    EXPECT_TRUE(held) << "the game wrote under " << frames << " frames in " << seconds << " s";
    return seconds;
}

// A single differing pixel is enough, so a picture that moves by itself satisfies this too. The
// key is released either way.
bool GameWindowTest::holdUntilPictureChanges(KeySym symbol, const Image& before)
{
    key(symbol, true);
    const bool changed = waitUntil([&] { return screenshot().pixels != before.pixels; });
    key(symbol, false);
    return changed;
}

// Tells three failures apart: the game still runs, it was ended by a signal, or it exited with
// another status. WEXITSTATUS() means something only after WIFEXITED() holds.
void GameWindowTest::expectExitsCleanly(const char* after)
{
    const std::optional<int> status = game.waitForExit();
    ASSERT_TRUE(status) << "the game still runs after " << after;
    ASSERT_TRUE(WIFEXITED(*status)) << "wait status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The release is sent even if the expectation fails, since a failed ASSERT leaves only the inner
// function; the server is not left with Escape down.
void GameWindowTest::expectEscapeEndsTheGame()
{
    key(XK_Escape, true);
    expectExitsCleanly("Escape");
    key(XK_Escape, false);
}

void GameWindowTest::expectEscapeTapEndsTheGame()
{
    tapInOneFrame({XK_Escape});
    // If the tap could not be sent, waiting for the exit would only use up the whole limit and add
    // a misleading failure.
    ASSERT_FALSE(HasFatalFailure());
    expectExitsCleanly("a tap of Escape");
}

std::vector<Swap> GameWindowTest::swaps() const
{
    std::vector<Swap> noted;
    if (swapRecord.empty())
        return noted;
    std::ifstream file(swapRecord);
    std::string line;
    // A line still being written has no end yet; it counts next time.
    while (std::getline(file, line) && !file.eof()) {
        long long nanoseconds = 0;
        int culling = 0;
        if (std::sscanf(line.c_str(), "%lld %d", &nanoseconds, &culling) == 2)
            noted.push_back({Clock::time_point(std::chrono::nanoseconds(nanoseconds)), culling});
    }
    return noted;
}

// Returns what the game has written to standard error so far, blanks and newlines kept; empty
// unless `captureErrors` was set. TearDown() removes the file, so ask before then.
std::string GameWindowTest::errors() const
{
    if (errorRecord.empty())
        return {};
    std::ifstream file(errorRecord, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<Swap> GameWindowTest::swapsSince(Clock::time_point since) const
{
    std::vector<Swap> noted = swaps();
    std::erase_if(noted, [&](const Swap& s) { return s.at < since; });
    return noted;
}

// Asks for 0 ready frames, because a game without standard output gives no lines and SetUp() would
// wait for them in vain. gtest calls SetUp() after construction, so the flag is set in time.
ClosedOutputTest::ClosedOutputTest(std::string program, std::string title)
    : GameWindowTest(std::move(program), std::move(title), 0)
{
    closedOutput = true;
}

// `first` ends up as the very picture that passed the floor test, and the held d is judged against
// it. Escape is tried even if nothing changed.
void GameWindowTest::expectFramesGoOnAndEscapeEndsTheGame(
    const std::function<bool(const Rgb&)>& isFloor)
{
    // Once the floor is on screen a frame has been drawn; a game that hangs draws no other.
    Image first;
    ASSERT_TRUE(waitUntil([&] {
        first = screenshot();
        return first.count(isFloor) > 20000;
    })) << "the first frame never showed the floor";
    EXPECT_TRUE(holdUntilPictureChanges(XK_d, first)) << "holding d changed nothing on screen";
    expectEscapeEndsTheGame();
}

// Reads the properties from the server at each call; one that is missing or of another type leaves
// its members as they were constructed.
WindowIdentity GameWindowTest::identity()
{
    WindowIdentity identity;
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        identity.instance = hint.res_name ? hint.res_name : "";
        identity.windowClass = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // Format 32 comes back as longs, whatever the size of a long, and sign-extended.
    const auto cardinals = [&](const char* name) {
        std::vector<unsigned long> values;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        // The length limit counts 32-bit units, not bytes. A 128 by 128 icon takes 2 + 16384 =
        // 16386 of them, far below the limit.
        if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20,
                               False, XA_CARDINAL, &type, &format, &count, &left,
                               &data) == Success &&
            type == XA_CARDINAL && format == 32) {
            // With 64-bit longs, 0xff102030 arrives as 0xffffffffff102030; the mask cuts it back
            // to 32 bits.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                values.push_back(longs[i] & 0xffffffff);
        }
        if (data)
            XFree(data);
        return values;
    };
    const std::vector<unsigned long> pid = cardinals("_NET_WM_PID");
    if (pid.size() == 1)
        identity.pid = static_cast<long>(pid[0]);
    const std::vector<unsigned long> icon = cardinals("_NET_WM_ICON");
    // The property holds width, height and then the pixels row by row. Testing for two values
    // first keeps the unsigned subtraction from wrapping, and the second test keeps the copy
    // within the data. Further icons after the first are ignored.
    if (icon.size() >= 2 && icon.size() - 2 >= icon[0] * icon[1]) {
        identity.iconWidth = static_cast<int>(icon[0]);
        identity.iconHeight = static_cast<int>(icon[1]);
        identity.icon.assign(icon.begin() + 2, icon.begin() + 2 + icon[0] * icon[1]);
    }
    return identity;
}

// Returns the value of the first line that begins with the key and an equals sign, in whatever
// section; empty if there is none or the file cannot be read. Asked for Exec, it passes over a
// line beginning "TryExec=".
std::string desktopEntryValue(const std::string& path, const std::string& key)
{
    std::ifstream entry(path);
    std::string line;
    while (std::getline(entry, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

// Takes the command line from the desktop entry, so the test starts the game as the menu would.
// `name` is the title without its blanks, "Some Game" becoming "SomeGame", and must be the first
// Exec word; the other words become the game's arguments, ready before SetUp() runs.
MenuLaunchTest::MenuLaunchTest(std::string program, std::string title, std::string entry)
    : GameWindowTest(std::move(program), title, 0), name(title), desktopEntry(std::move(entry))
{
    std::erase(name, ' ');
    // The entries' Exec lines have no quoting and no field codes: words split at blanks.
    std::istringstream exec(desktopEntryValue(desktopEntry, "Exec"));
    std::string word;
    exec >> word;
    EXPECT_EQ(word, name) << desktopEntry << " starts another program";
    while (exec >> word)
        arguments.push_back(word);
}

void MenuLaunchTest::expectTheEntrysWindow(int x, int y, unsigned long opaque)
{
    // The game sets them one after another, and the window may show in between.
    WindowIdentity shown;
    // The result is not checked: after a timeout the expectations below show which property is
    // missing.
    waitUntil([&] {
        shown = identity();
        return !shown.windowClass.empty() && shown.pid && !shown.icon.empty();
    });
    EXPECT_EQ(shown.instance, name);
    const std::string entryClass = desktopEntryValue(desktopEntry, "StartupWMClass");
    EXPECT_EQ(entryClass, name) << "the StartupWMClass of " << desktopEntry;
    EXPECT_EQ(shown.windowClass, entryClass);
    EXPECT_EQ(shown.pid, game.id());
    ASSERT_EQ(shown.iconWidth, 128);
    ASSERT_EQ(shown.iconHeight, 128);
    // Icon pixels are ARGB, so the top eight bits are the opacity, 0 for transparent and 255 for
    // opaque.
    EXPECT_EQ(shown.iconAt(0, 0) >> 24, 0u) << "the icon's corner is not transparent";
    const unsigned long pixel = shown.iconAt(x, y);
    EXPECT_EQ(pixel >> 24, 255u) << "the icon is not opaque at " << x << ", " << y;
    // Compares red, green and blue in turn, with a tolerance of 8: an expected 0x80, or 128,
    // accepts 120 to 136.
    for (int shift : {16, 8, 0}) {
        const auto channel = static_cast<double>(pixel >> shift & 255);
        const auto expected = static_cast<double>(opaque >> shift & 255);
        EXPECT_NEAR(channel, expected, 8)
            << "at " << x << ", " << y << " the icon is " << std::hex << pixel << ", not "
            << opaque;
    }
}

// Checks output() and not the lines, so text without a closing newline counts as writing too.
void MenuLaunchTest::expectPlayWritingNothing(const std::function<bool(const Rgb&)>& isFloor)
{
    expectFramesGoOnAndEscapeEndsTheGame(isFloor);
    // Once the game has ended, everything it wrote has been read.
    EXPECT_EQ(game.output(), "");
}

}  // namespace wintest
