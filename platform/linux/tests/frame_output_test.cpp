#include "frame_output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using platform::frameOutput::Sender;

/// Everything waiting in `fd` now, without waiting for more.
std::string drain(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::string all;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        all.append(buffer, static_cast<size_t>(n));
    fcntl(fd, F_SETFL, flags);
    return all;
}

/// Writes `filler` lines into `fd`, made non-blocking for it, until it takes no more; how many
/// bytes it took.
size_t fill(int fd, const std::string& filler)
{
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    size_t taken = 0;
    for (;;) {
        const ssize_t n = write(fd, filler.data(), filler.size());
        if (n <= 0)
            break;
        taken += static_cast<size_t>(n);
    }
    // Single bytes, for a pipe whose room is no whole number of filler lines.
    while (write(fd, "#", 1) == 1)
        ++taken;
    fcntl(fd, F_SETFL, flags);
    return taken;
}

/// A line as the 4D game writes it, numbered so that lost and torn frames show.
std::string frame(int i)
{
    return "3.5   3   " + std::to_string(i) + "   0   0.2   5.1   -3.5   0\n";
}

/// The numbers of the frames `text` holds, in order; -1 for anything that is no whole frame.
std::vector<int> framesIn(const std::string& text)
{
    std::vector<int> found;
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        const std::string line = text.substr(start, end + 1 - start);
        int i = -1;
        if (std::sscanf(line.c_str(), "3.5   3   %d", &i) != 1 || line != frame(i))
            i = -1;
        found.push_back(i);
        start = end + 1;
    }
    if (start != text.size())
        found.push_back(-1);
    return found;
}

class Pipe : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0); }
    void TearDown() override
    {
        close(ends[0]);
        close(ends[1]);
    }
    int ends[2] = {-1, -1};
};

TEST_F(Pipe, ReaderThatKeepsUpGetsEveryFrame)
{
    Sender sender(ends[1]);
    std::string got;
    for (int i = 0; i < 5000; ++i) {
        EXPECT_TRUE(sender.send(frame(i)));
        if (i % 100 == 99)
            got += drain(ends[0]);
    }
    got += drain(ends[0]);
    const std::vector<int> frames = framesIn(got);
    ASSERT_EQ(frames.size(), 5000u);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(frames[static_cast<size_t>(i)], i);
}

TEST_F(Pipe, FullPipeDropsFramesWholeAndTakesThemAgainOnceRead)
{
    Sender sender(ends[1]);
    const std::string filler(63, '#');
    const size_t room = fill(ends[1], filler + "\n");
    EXPECT_FALSE(sender.send(frame(1)));
    EXPECT_FALSE(sender.send(frame(2)));
    EXPECT_EQ(drain(ends[0]).size(), room) << "a dropped frame left bytes in the pipe";
    EXPECT_TRUE(sender.send(frame(3)));
    EXPECT_EQ(drain(ends[0]), frame(3));
}

TEST_F(Pipe, FrameLongerThanTheRoomLeftIsDroppedWhole)
{
    Sender sender(ends[1]);
    // Read a little of a full pipe: some room, though less than a frame.
    const size_t room = fill(ends[1], std::string(63, '#') + "\n");
    char some[16];
    ASSERT_EQ(read(ends[0], some, sizeof some), static_cast<ssize_t>(sizeof some));
    sender.send(frame(1));
    const std::string rest = drain(ends[0]);
    const size_t extra = rest.size() + sizeof some - room;
    EXPECT_TRUE(extra == 0 || rest.substr(rest.size() - extra) == frame(1))
        << "the pipe took " << extra << " bytes of a frame of " << frame(1).size();
}

TEST_F(Pipe, FrameLongerThanPipeBufGoesOnlyWhereItFitsWhole)
{
    Sender sender(ends[1]);
    std::string big;
    // Three pipe pages and more: a pipe frees its room a page at a time, so half of it read
    // leaves room for a page of it at least, which a plain write would fill.
    for (int i = 0; big.size() <= 3 * PIPE_BUF; ++i)
        big += frame(i);
    const size_t room = fill(ends[1], std::string(63, '#') + "\n");
    // Room for part of it only.
    std::string some(big.size() / 2, '\0');
    ASSERT_EQ(read(ends[0], some.data(), some.size()), static_cast<ssize_t>(some.size()));
    EXPECT_FALSE(sender.send(big));
    EXPECT_EQ(drain(ends[0]).size(), room - some.size());
    EXPECT_TRUE(sender.send(big));
    EXPECT_EQ(drain(ends[0]), big);
}

TEST_F(Pipe, SharedDescriptionStaysBlocking)
{
    Sender sender(ends[1]);
    fill(ends[1], std::string(63, '#') + "\n");
    sender.send(frame(1));
    EXPECT_EQ(fcntl(ends[1], F_GETFL) & O_NONBLOCK, 0)
        << "other holders of the pipe would find it non-blocking";
}

TEST(SocketOutput, StalledReaderLosesWholeFramesOnly)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // A small buffer and frames larger than half of it: the socket then takes a frame in part
    // when it is nearly full, and the rest must follow before any later frame.
    const int small = 4096;
    setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    constexpr int linesPerFrame = 100;
    const auto bigFrame = [](int i) {
        std::string lines;
        for (int k = 0; k < linesPerFrame; ++k)
            lines += frame(i * linesPerFrame + k);
        return lines;
    };
    Sender sender(ends[1]);
    std::string got;
    int sent = 0;
    for (int i = 0; i < 2000; ++i) {
        if (sender.send(bigFrame(i)))
            ++sent;
        // The reader takes an odd amount now and then, so the room left is no whole frame.
        if (i % 7 == 6) {
            char some[5000];
            const ssize_t n = read(ends[0], some, sizeof some);
            ASSERT_GT(n, 0);
            got.append(some, static_cast<size_t>(n));
        }
    }
    // What is left of a cut frame goes once there is room.
    for (int i = 0; i < 100 && !sender.send(""); ++i)
        got += drain(ends[0]);
    got += drain(ends[0]);
    const std::vector<int> lines = framesIn(got);
    EXPECT_LT(sent, 2000) << "the socket never filled";
    ASSERT_EQ(lines.size(), static_cast<size_t>(sent * linesPerFrame));
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_GE(lines[i], 0) << "line " << i << " is torn";
        // Each frame arrives whole: its lines one after another from its first on.
        const int first = lines[i - i % linesPerFrame];
        ASSERT_EQ(first % linesPerFrame, 0) << "a frame begins in its middle at line " << i;
        ASSERT_EQ(lines[i], first + static_cast<int>(i % linesPerFrame))
            << "a frame is cut at line " << i;
    }
    close(ends[0]);
    close(ends[1]);
}

TEST(FileOutput, TakesEveryFrame)
{
    char path[] = "/tmp/tesserix-frames-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    unlink(path);
    {
        Sender sender(fd);
        for (int i = 0; i < 3000; ++i)
            EXPECT_TRUE(sender.send(frame(i)));
    }
    lseek(fd, 0, SEEK_SET);
    const std::vector<int> frames = framesIn(drain(fd));
    ASSERT_EQ(frames.size(), 3000u);
    EXPECT_EQ(frames.back(), 2999);
    close(fd);
}

}  // namespace
