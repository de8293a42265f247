// The Windows side's keys: the codes GetAsyncKeyState takes, and which of the two key states
// keyHeld reads.
#include "desktop.h"
#include "keys.h"
#include "platform.h"
#include "testing/seams.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

TEST(WindowsKeys, EachKeyTheGamesAskAboutHasItsVirtualKeyCode)
{
    const struct {
        std::string name;
        int key, code;
    } cases[] = {
        {"first letter", 'A', 0x41},
        {"last letter", 'Z', 0x5A},
        {"a letter in lower case: its key, not the numeric pad's 1 (0x61)", 'a', 0x41},
        {"last letter in lower case", 'z', 0x5A},
        {"space", ' ', VK_SPACE},
        {"Escape", 27, VK_ESCAPE},
        {"a digit: no key the games use", '1', 0},
        {"past the letters", '[', 0},
        {"before the letters", '@', 0},
        {"a control code", 1, 0},
        {"a high byte", 0xC1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::windows::virtualKey(c.key), c.code);
    }
}

class WindowsKeySource : public testing::Test {
protected:
    void SetUp() override { platform::releaseAllKeys(); }
    void TearDown() override
    {
        platform::windows::keysFromWindows(false);
        platform::releaseAllKeys();
    }
};

TEST_F(WindowsKeySource, WithoutTheWindowKeysGoByTheEvents)
{
    platform::keyEvent('d', true);
    EXPECT_TRUE(platform::keyHeld('D'));
    platform::keyEvent('d', false);
    EXPECT_FALSE(platform::keyHeld('D'));
}

/// Puts the key of virtual-key `code` down or up for the whole machine, as a keyboard would.
void press(WORD code, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
}

TEST_F(WindowsKeySource, InTheGameWindowKeysGoByWindowsAlone)
{
    platform::keyEvent('d', true);
    platform::followWindowSystemKeys();
    EXPECT_FALSE(platform::keyHeld('D')) << "an event from before still holds the key";
    platform::keyEvent('s', true);
    EXPECT_FALSE(platform::keyHeld('S')) << "an event held the key, not GetAsyncKeyState";

    // A key that Windows has down is held without any event, in every query.
    press('D', true);
    EXPECT_TRUE(platform::keyHeld('D'));
    EXPECT_TRUE(platform::keyHeld('d'));
    press('D', false);
    platform::keyHeld('D');  // the press since the previous query, once
    EXPECT_FALSE(platform::keyHeld('D'));

    // A tap between two queries counts once, as a quick press between two frames must.
    press('D', true);
    press('D', false);
    EXPECT_TRUE(platform::keyHeld('D')) << "a tap since the previous query";
    EXPECT_FALSE(platform::keyHeld('D'));
}
