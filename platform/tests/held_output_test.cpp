// A frame's output held from std::cout and handed to standard output at the frame's end.
#include "command_line.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

/// What standard output receives while `write` runs.
template <typename Write>
std::string stdoutDuring(Write write)
{
    testing::internal::CaptureStdout();
    write();
    return testing::internal::GetCapturedStdout();
}

TEST(HeldFrameOutput, EachFrameGoesOutAtItsEndWithItsOwnLinesAndQuietStaysQuiet)
{
    // The only test here that sends frames, so the system's side first looks at standard
    // output while it is captured.
    const struct {
        const char* name;
        bool quiet;
        /// What each of two frames writes, and what standard output then receives.
        std::vector<std::string> sent;
    } cases[] = {
        {"lines and flushes wait for the frame's end, and each frame sends its own", false,
         {"x:6  0.25\nlast\n", "next\n"}},
        {"quiet before the hold stays quiet", true, {"", ""}},
    };
    std::streambuf* const shown = std::cout.rdbuf();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::quietStandardOutput(c.quiet);
        platform::holdFrameOutput();

        EXPECT_EQ(stdoutDuring([] {
                      std::cout << "x:6  " << 0.25f << std::endl;
                      std::cout << "last\n" << std::flush;
                  }),
                  "") << "written before the frame ended";
        EXPECT_EQ(stdoutDuring(platform::sendFrameOutput), c.sent[0]);
        std::cout << "next" << std::endl;
        EXPECT_EQ(stdoutDuring(platform::sendFrameOutput), c.sent[1]);

        std::cout.rdbuf(shown);
        platform::quietStandardOutput(false);
    }
}

}  // namespace
