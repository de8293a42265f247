#include "platform.h"
#include "testing/seams.h"
#include "x11_keys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::x11::KeyboardMapping;
using platform::x11::Keycodes;
using platform::x11::Keysym;

/// A mapping of `perKeycode` keysyms a keycode, from keycode 8 on, with the rows given by
/// keycode and every other keycode making nothing.
KeyboardMapping mappingOf(int perKeycode,
                          std::initializer_list<std::pair<int, std::vector<Keysym>>> rows)
{
    KeyboardMapping mapping{8, perKeycode, std::vector<Keysym>(248 * perKeycode, 0)};
    for (const auto& [keycode, symbols] : rows)
        for (size_t i = 0; i < symbols.size(); ++i)
            mapping.keysyms[(keycode - 8) * perKeycode + i] = symbols[i];
    return mapping;
}

Keycodes codes(std::initializer_list<int> keycodes)
{
    Keycodes result;
    for (int code : keycodes)
        result.set(code);
    return result;
}

/// QWERTY's a, d, q and space, as Xvfb's US layout has them.
const KeyboardMapping qwerty = mappingOf(
    2, {{24, {XK_q, XK_Q}}, {38, {XK_a, XK_A}}, {40, {XK_d, XK_D}}, {65, {XK_space}}});
/// a and q on each other's keys, as `xmodmap -e "keycode 24 = a A" -e "keycode 38 = q Q"`
/// leaves them, or as between QWERTY and AZERTY.
const KeyboardMapping swapped = mappingOf(
    2, {{24, {XK_a, XK_A}}, {38, {XK_q, XK_Q}}, {40, {XK_d, XK_D}}, {65, {XK_space}}});
/// Two groups, as `setxkbmap -layout us,fr` gives: US first, then French with a and q swapped.
const KeyboardMapping usAndFrench =
    mappingOf(4, {{24, {XK_q, XK_Q, XK_a, XK_A}},
                  {38, {XK_a, XK_A, XK_q, XK_Q}},
                  {40, {XK_d, XK_D, XK_d, XK_D}},
                  {65, {XK_space, XK_space, XK_space, XK_space}}});

struct LookupCase {
    std::string name;
    KeyboardMapping mapping;
    int key;
    Keycodes expected;
};

TEST(KeycodesOf, EveryKeycodeThatProducesTheKeyInAnyGroupOrLevel)
{
    const LookupCase cases[] = {
        {"a letter on its own key", qwerty, 'A', codes({38})},
        {"a remapped letter", swapped, 'A', codes({24})},
        {"a letter in either of two groups", usAndFrench, 'A', codes({24, 38})},
        {"the other letter of the two groups", usAndFrench, 'Q', codes({24, 38})},
        {"space", qwerty, ' ', codes({65})},
        {"a letter at level 2 only", mappingOf(2, {{52, {XK_F1, XK_Z}}}), 'Z', codes({52})},
        {"a letter behind a third level", mappingOf(3, {{30, {XK_u, XK_U, XK_w}}}), 'W',
         codes({30})},
        {"a letter on no key", qwerty, 'W', codes({})},
        {"a key that is no letter", qwerty, 27, codes({})},
        {"keysyms past keycode 255 left out", KeyboardMapping{255, 1, {XK_v, XK_v}}, 'V',
         codes({255})},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::x11::keycodesOf(c.mapping)[c.key], c.expected);
    }
}

/// The X server as the reader sees it, with keycodes held and a mapping that the test sets;
/// it counts the reader's requests.
class FakeServer : public platform::x11::KeyboardServer {
public:
    std::set<int> held;
    KeyboardMapping current = qwerty;
    int keymapReads = 0;
    int mappingReads = 0;

    void remap(const KeyboardMapping& mapping)
    {
        current = mapping;
        changed = true;
    }

    Keycodes keysDown() override
    {
        ++keymapReads;
        Keycodes down;
        for (int code : held)
            down.set(code);
        return down;
    }
    bool mappingChanged() override { return std::exchange(changed, false); }
    KeyboardMapping mapping() override
    {
        ++mappingReads;
        return current;
    }

private:
    bool changed = true;
};

/// A fake server and the reader on it, which confirms the key layer's held keys while it
/// lives.
struct Keyboard {
    Keyboard()
    {
        platform::releaseAllKeys();
        platform::confirmHeldKeysWith(&keys);
    }
    ~Keyboard()
    {
        platform::confirmHeldKeysWith(nullptr);
        platform::releaseAllKeys();
    }

    /// A key of the game's window goes down on the physical key `keycode`.
    void press(int keycode, unsigned char character)
    {
        server.held.insert(keycode);
        platform::keyEvent(character, true);
    }

    /// Whether `key` holds over three frames.
    static bool heldForFrames(int key)
    {
        bool held = true;
        for (int frame = 0; frame < 3; ++frame) {
            platform::newFrame();
            held = platform::keyHeld(key) && held;
        }
        return held;
    }

    FakeServer server;
    platform::x11::ServerKeys keys{server};
};

TEST(ServerKeys, TheKeymapIsReadAtMostOncePerFrameAndAgainAfterAKeyEvent)
{
    Keyboard keyboard;
    FakeServer& server = keyboard.server;
    keyboard.press(38, 'a');
    keyboard.press(40, 'd');
    keyboard.press(65, ' ');
    for (int frame = 0; frame < 3; ++frame) {
        platform::newFrame();
        for (int i = 0; i < 4; ++i)
            for (int key : {'A', 'D', ' '})
                EXPECT_TRUE(platform::keyHeld(key)) << "frame " << frame << ", key " << key;
    }
    EXPECT_EQ(server.keymapReads, 3);

    // A key event between frames: its callback's queries see the keyboard as it is now.
    platform::keyEvent('x', false);
    EXPECT_TRUE(platform::keyHeld('A'));
    EXPECT_TRUE(platform::keyHeld('D'));
    EXPECT_EQ(server.keymapReads, 4);
    // The mapping, a much longer answer, only when it changed.
    EXPECT_EQ(server.mappingReads, 1);
    server.remap(swapped);
    platform::newFrame();
    EXPECT_TRUE(platform::keyHeld('D'));
    EXPECT_EQ(server.mappingReads, 2);
}

struct MappingCase {
    std::string name;
    /// The mapping when the key goes down; the reader has read `before` already.
    KeyboardMapping before, now;
    int keycode;
    unsigned char character;
    bool held;
};

TEST(ServerKeys, AKeyIsHeldOnTheKeycodeThatTheMappingInForceGivesIt)
{
    const MappingCase cases[] = {
        {"the letter's own key", qwerty, qwerty, 38, 'a', true},
        {"the key that a remap gave the letter", qwerty, swapped, 24, 'a', true},
        {"the letter's key in the second group", usAndFrench, usAndFrench, 24, 'a', true},
        {"the letter's key in the first group", usAndFrench, usAndFrench, 38, 'a', true},
        {"the other letter's key: the letter went up elsewhere", qwerty, qwerty, 24, 'a', false},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Keyboard keyboard;
        keyboard.server.current = c.before;
        keyboard.keys.isDown('A');
        keyboard.server.remap(c.now);
        keyboard.press(c.keycode, c.character);
        EXPECT_EQ(keyboard.heldForFrames('A'), c.held);
    }
}

TEST(ServerKeys, AKeyHeldAcrossAChangeOfMappingStaysHeldUntilItGoesUp)
{
    Keyboard keyboard;
    keyboard.press(38, 'a');
    ASSERT_TRUE(keyboard.heldForFrames('A'));
    // The layout changes under the held key: 38 now makes q, and a is on 24.
    keyboard.server.remap(swapped);
    EXPECT_TRUE(keyboard.heldForFrames('A')) << "the key the letter had when pressed is down";
    // Let go in another window: the game's window never hears of it.
    keyboard.server.held.clear();
    platform::newFrame();
    EXPECT_FALSE(platform::keyHeld('A'));

    // The key carries the letter no longer: down again, it is q's.
    keyboard.press(38, 'q');
    EXPECT_TRUE(keyboard.heldForFrames('Q'));
    platform::keyEvent('a', true);
    EXPECT_TRUE(platform::keyHeld('A')) << "a press counts once";
    EXPECT_FALSE(platform::keyHeld('A')) << "38 makes q now, and 24 is up";
}

}  // namespace

namespace {

/// A third layout, where neither a nor q is on the keys the others give them: a on 25 and w
/// on 38.
const KeyboardMapping aOnTwentyFive = mappingOf(
    2, {{24, {XK_q, XK_Q}}, {25, {XK_a, XK_A}}, {38, {XK_w, XK_W}}, {40, {XK_d, XK_D}},
        {65, {XK_space}}});

TEST(ServerKeys, OnlyAKeyDownOnBothSidesOfAChangeKeepsItsOldLetter)
{
    Keyboard keyboard;
    FakeServer& server = keyboard.server;
    // Read under QWERTY with nothing down; then the layout switches and 24, which made q and
    // now makes a, goes down just as it does: it is a, not q as well.
    keyboard.keys.isDown('Q');
    server.remap(swapped);
    server.held = {24};
    keyboard.keys.forget();
    EXPECT_TRUE(keyboard.keys.isDown('A'));
    EXPECT_FALSE(keyboard.keys.isDown('Q')) << "24 was up before the change";
    // Down on both sides of the next change, it keeps its letter under the one before.
    server.remap(qwerty);
    keyboard.keys.forget();
    EXPECT_TRUE(keyboard.keys.isDown('A')) << "24 was down before and after";
    EXPECT_TRUE(keyboard.keys.isDown('Q')) << "24 makes q again";
}

TEST(ServerKeys, AKeyHeldThroughTwoChangesOfLayoutStaysHeld)
{
    Keyboard keyboard;
    keyboard.press(38, 'a');
    ASSERT_TRUE(keyboard.heldForFrames('A'));
    keyboard.server.remap(swapped);
    ASSERT_TRUE(keyboard.heldForFrames('A'));
    // 38 makes neither a before this change nor after it: only what the first change carried
    // keeps the letter.
    keyboard.server.remap(aOnTwentyFive);
    EXPECT_TRUE(keyboard.heldForFrames('A'));
    keyboard.server.held.clear();
    platform::newFrame();
    EXPECT_FALSE(platform::keyHeld('A'));
}

struct UnproducedCase {
    std::string name;
    int key;
    unsigned char character;
};

TEST(ServerKeys, AKeyThatNoKeycodeProducesCountsAsTheWindowsEventsSay)
{
    // Such a key comes from an input method or an injected keysym: the server cannot tell
    // whether it is down, so the window's own events decide.
    const UnproducedCase cases[] = {
        {"a letter on no key of the layout", 'W', 'w'},
        {"Escape, which the reader never looks up", 27, 27},
    };
    for (const UnproducedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Keyboard keyboard;
        keyboard.server.held = {38};
        platform::keyEvent(c.character, true);
        EXPECT_TRUE(keyboard.heldForFrames(c.key)) << "held while the window says so";
        platform::keyEvent(c.character, false);
        EXPECT_FALSE(keyboard.heldForFrames(c.key)) << "up once the window says so";
    }
}

}  // namespace
