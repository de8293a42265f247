// A frame's output, gathered while the frame is made and handed to the system's side whole.
#include "platform.h"
#include "system.h"

#include <iostream>
#include <streambuf>
#include <string>

namespace platform {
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
    system::sendFrame(frameBuffer->held);
    // Clearing keeps the room, so steady frames allocate nothing here.
    frameBuffer->held.clear();
}

}  // namespace platform
