// A frame's output, gathered while the frame is made and handed to standard output whole.
#include "frame_output.h"
#include "platform.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string>

namespace platform {
namespace frameOutput {

Sender::Sender(int fd) : fd(fd)
{
    struct stat about {};
    if (fstat(fd, &about) != 0)
        return;
    if (S_ISSOCK(about.st_mode)) {
        kind = Kind::socket;
    } else if (S_ISFIFO(about.st_mode)) {
        // Opening the pipe again through /proc gives a description of its own; setting
        // O_NONBLOCK on the shared one would change it for every process that holds it.
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        privateFd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Without /proc, or with the reader gone already, the pipe is written as before.
        if (privateFd >= 0)
            kind = Kind::pipe;
    }
}

Sender::~Sender()
{
    if (privateFd >= 0)
        close(privateFd);
}

long Sender::writeNow(std::string_view bytes)
{
    for (;;) {
        ssize_t n = -1;
        if (kind == Kind::socket) {
            n = ::send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT);
        } else {
            // A pipe takes a write of up to PIPE_BUF bytes whole or not at all. A larger one it
            // takes only when it has room for all of it, so that it is never cut short.
            if (bytes.size() > PIPE_BUF) {
                int queued = 0;
                const int capacity = fcntl(privateFd, F_GETPIPE_SZ);
                if (ioctl(privateFd, FIONREAD, &queued) != 0 || capacity < 0 ||
                    static_cast<size_t>(capacity - queued) < bytes.size())
                    return -1;
            }
            n = write(privateFd, bytes.data(), bytes.size());
        }
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool Sender::send(std::string_view frame)
{
    if (kind == Kind::blocking) {
        while (!frame.empty()) {
            const ssize_t n = write(fd, frame.data(), frame.size());
            if (n < 0 && errno == EINTR)
                continue;
            // A descriptor that fails (a full disk, say) loses the frame, as a stream would.
            if (n <= 0)
                return false;
            frame.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    if (!tail.empty()) {
        const long n = writeNow(tail);
        if (n > 0)
            tail.erase(0, static_cast<size_t>(n));
        // Until the cut frame is out, a later one would tear it.
        if (!tail.empty())
            return false;
    }
    if (frame.empty())
        return true;
    const long n = writeNow(frame);
    if (n <= 0)
        return false;
    // A socket may take part of a frame; its rest then goes first next time.
    tail.assign(frame.substr(static_cast<size_t>(n)));
    return true;
}

}  // namespace frameOutput

namespace {

/// Keeps what std::cout is given until the frame's end; a flush (std::endl) only marks a
/// line, so a frame reaches standard output in one piece.
class FrameBuffer : public std::streambuf {
public:
    FrameBuffer() { held.reserve(4096); }

    std::string held;

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            held.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        held.append(s, static_cast<size_t>(n));
        return n;
    }

    int sync() override { return 0; }
};

/// Never destroyed: std::cout may still be flushed while the program exits.
FrameBuffer* frameBuffer = nullptr;

}  // namespace

void holdFrameOutput()
{
    if (!frameBuffer)
        frameBuffer = new FrameBuffer;
    // A new buffer clears the stream's state, which --quiet has set.
    const std::ios::iostate state = std::cout.rdstate();
    std::cout.rdbuf(frameBuffer);
    std::cout.setstate(state);
}

void sendFrameOutput()
{
    if (!frameBuffer)
        return;
    // Standard output is looked at once, when the first frame ends.
    static auto* const sender = new frameOutput::Sender(STDOUT_FILENO);
    sender->send(frameBuffer->held);
    // Clearing keeps the room, so steady frames allocate nothing here.
    frameBuffer->held.clear();
}

}  // namespace platform
