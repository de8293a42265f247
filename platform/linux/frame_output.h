// The hand-over of a frame's output to a descriptor, whole or not at all; inside the platform
// layer and its tests only.
#pragma once

#include <string>
#include <string_view>

namespace platform::frameOutput {

/// Writes each frame's output to one descriptor. A pipe or a socket that cannot take a frame
/// now loses that frame whole, so that a reader who stops reading never stops the game; to
/// anything else (a terminal, a file, /dev/null) a frame goes as a blocking write would.
class Sender {
public:
    explicit Sender(int fd);
    ~Sender();
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    /// Hands `frame` over: true if it went, or its start went and the rest follows before any
    /// later frame; false if it was dropped whole.
    bool send(std::string_view frame);

private:
    enum class Kind { blocking, pipe, socket };

    /// Writes what the descriptor takes now without waiting; -1 when it takes nothing.
    long writeNow(std::string_view bytes);

    int fd;
    Kind kind = Kind::blocking;
    /// A description of the pipe's own, non-blocking, so that the one standard output shares
    /// with other processes (a shell's, say) stays as it is; -1 for other kinds.
    int privateFd = -1;
    /// The end of a frame that the descriptor took only in part; it goes before anything else.
    std::string tail;
};

}  // namespace platform::frameOutput
