// The Linux side's hand-over of a frame's output: a pipe or a socket that cannot take a frame
// now loses it whole, so that a reader who stops reading never stops the game.
#include "frame_output.h"
#include "system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

namespace system {

void sendFrame(std::string_view frame)
{
    // Standard output is looked at once, when the first frame ends; never destroyed, as a
    // frame may still end while the program exits.
    static auto* const sender = new frameOutput::Sender(STDOUT_FILENO);
    sender->send(frame);
}

}  // namespace system
}  // namespace platform
