// The Windows side's keys: the codes GetAsyncKeyState takes, and which of the two key states
// keyHeld reads.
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

TEST_F(WindowsKeySource, InTheWindowKeysGoByWindowsAlone)
{
    // No key of this machine is down, whatever the events said before or say now.
    platform::keyEvent('d', true);
    platform::windows::keysFromWindows(true);
    EXPECT_FALSE(platform::keyHeld('D')) << "an event from before still holds the key";
    platform::keyEvent('s', true);
    EXPECT_FALSE(platform::keyHeld('S')) << "an event held the key, not GetAsyncKeyState";
}
