// The end-of-frame Escape decision, checked the same way in every game.
#pragma once

#include "platform.h"
#include "testing/seams.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

/// Feeds key events between frames as the key callbacks do (the key table and the key layer),
/// and checks `quitAsked()` at the end of the next frame and of the one after: Escape held, or
/// pressed since the last frame's end, ends the game; a tap within one frame counts once.
template <typename Frame, typename Quit>
void expectEscapeEndsTheGameAtTheFramesEnd(bool (&keyDown)[256], Frame frame, Quit quitAsked)
{
    struct EscapeCase {
        std::string name;
        /// Key events between the end of one frame and the next, as the key callbacks get them.
        std::vector<std::pair<unsigned char, bool>> events;
        bool endsAtNextFrame;
        bool endsAtTheOneAfter;
    };
    const EscapeCase cases[] = {
        {"no key", {}, false, false},
        {"another key tapped", {{'x', true}, {'x', false}}, false, false},
        {"tapped inside one frame", {{27, true}, {27, false}}, true, false},
        {"held", {{27, true}}, true, true},
        {"tapped, then held", {{27, true}, {27, false}, {27, true}}, true, true},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::releaseAllKeys();
        keyDown[27] = false;
        frame(0.01f);
        ASSERT_FALSE(quitAsked());
        for (auto [key, down] : c.events) {
            keyDown[key] = down;
            platform::keyEvent(key, down);
        }
        frame(0.01f);
        EXPECT_EQ(quitAsked(), c.endsAtNextFrame);
        frame(0.01f);
        EXPECT_EQ(quitAsked(), c.endsAtTheOneAfter);
    }
    keyDown[27] = false;
}
