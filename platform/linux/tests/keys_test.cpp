#include "keys.h"
#include "platform.h"
#include "testing/seams.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

/// A keyboard whose physical state the test sets. Like the real one it answers from what it
/// read last, until told to forget, and it counts its reads.
class FakeKeyboard : public platform::PhysicalKeys {
public:
    std::set<int> down;
    int reads = 0;

    void forget() override { fresh = false; }
    bool isDown(int key) override
    {
        if (!fresh) {
            ++reads;
            read = down;
            fresh = true;
        }
        return read.count(key) != 0;
    }

private:
    std::set<int> read;
    bool fresh = false;
};

class KeysTest : public testing::Test {
protected:
    void SetUp() override { platform::releaseAllKeys(); }
    void TearDown() override
    {
        platform::confirmHeldKeysWith(nullptr);
        platform::releaseAllKeys();
    }
};

struct EventCase {
    std::string name;
    std::initializer_list<std::pair<unsigned char, bool>> events;
    int key;
    bool firstQuery;
    bool secondQuery;
};

TEST_F(KeysTest, EventsGiveHeldAndPressedSinceLastQuery)
{
    const EventCase cases[] = {
        {"nothing pressed", {}, 'A', false, false},
        {"held key stays held", {{'a', true}}, 'A', true, true},
        {"tap between queries counts once", {{'a', true}, {'a', false}}, 'A', true, false},
        {"upper case is the same key", {{'A', true}}, 'A', true, true},
        {"shift changes the character on release", {{'R', true}, {'r', false}}, 'R', true, false},
        {"ctrl+letter arrives as a control code", {{1, true}}, 'A', true, true},
        {"ctrl+letter leaves as the letter", {{1, true}, {'a', false}}, 'A', true, false},
        {"space", {{' ', true}}, ' ', true, true},
        {"escape tapped between queries", {{27, true}, {27, false}}, 27, true, false},
        {"another key does not count", {{'d', true}}, 'A', false, false},
        {"enter is not ctrl+m", {{13, true}}, 'M', false, false},
        {"backspace is not ctrl+h", {{8, true}}, 'H', false, false},
        {"tab is not ctrl+i", {{9, true}}, 'I', false, false},
        {"the control code before them is ctrl+g", {{7, true}}, 'G', true, true},
        {"the last control code is ctrl+z", {{26, true}}, 'Z', true, true},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::releaseAllKeys();
        for (auto [character, down] : c.events)
            platform::keyEvent(character, down);
        EXPECT_EQ(platform::keyHeld(c.key), c.firstQuery);
        EXPECT_EQ(platform::keyHeld(c.key), c.secondQuery);
    }
}

TEST_F(KeysTest, PressLatchBelongsToEachKey)
{
    platform::keyEvent('q', true);
    platform::keyEvent('q', false);
    EXPECT_FALSE(platform::keyHeld('E'));
    EXPECT_TRUE(platform::keyHeld('Q'));
}

TEST_F(KeysTest, ReleaseSeenOnlyByAnotherWindowStopsTheKey)
{
    FakeKeyboard keyboard;
    platform::confirmHeldKeysWith(&keyboard);
    keyboard.down = {'E'};
    platform::keyEvent('e', true);
    EXPECT_TRUE(platform::keyHeld('E'));
    EXPECT_TRUE(platform::keyHeld('E'));

    // The focus moved away and the key went up there: our window never hears of it.
    keyboard.down.clear();
    platform::newFrame();
    EXPECT_FALSE(platform::keyHeld('E'));

    // Pressing it again elsewhere does not make it ours either.
    keyboard.down = {'E'};
    platform::newFrame();
    EXPECT_FALSE(platform::keyHeld('E'));
}

TEST_F(KeysTest, TapFasterThanAFrameStillCountsWhenConfirmed)
{
    FakeKeyboard keyboard;
    platform::confirmHeldKeysWith(&keyboard);
    platform::keyEvent('g', true);
    platform::keyEvent('g', false);
    EXPECT_TRUE(platform::keyHeld('G'));
    EXPECT_FALSE(platform::keyHeld('G'));
}

TEST_F(KeysTest, PhysicalStateIsReadAtMostOncePerFrame)
{
    FakeKeyboard keyboard;
    platform::confirmHeldKeysWith(&keyboard);
    keyboard.down = {'A', 'D', ' '};
    for (unsigned char c : {'a', 'd', ' '})
        platform::keyEvent(c, true);

    for (int frame = 0; frame < 3; ++frame) {
        platform::newFrame();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(platform::keyHeld('A'));
            EXPECT_TRUE(platform::keyHeld('D'));
            EXPECT_TRUE(platform::keyHeld(' '));
        }
    }
    EXPECT_EQ(keyboard.reads, 3);
}

TEST_F(KeysTest, KeyPressedAfterTheFramesReadIsHeldWhenAskedFromAKeyCallback)
{
    FakeKeyboard keyboard;
    platform::confirmHeldKeysWith(&keyboard);
    keyboard.down = {'A'};
    platform::keyEvent('a', true);
    platform::newFrame();
    EXPECT_TRUE(platform::keyHeld('A'));  // the frame reads the keyboard with G still up

    // Between frames: G goes down, then another key comes up and its callback asks for G.
    keyboard.down = {'A', 'G'};
    platform::keyEvent('g', true);
    platform::keyEvent('x', false);
    EXPECT_TRUE(platform::keyHeld('G'));
    // Still held, not only pressed since the last query: a later release asks again.
    platform::keyEvent('y', false);
    EXPECT_TRUE(platform::keyHeld('G'));
}

}  // namespace
