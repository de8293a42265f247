#include "keyboard.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <sys/wait.h>

namespace wintest {

void Keyboard::key(KeySym symbol, bool down)
{
    const KeyCode code = keycodeOf(symbol);
    ASSERT_NE(code, 0) << "no key for " << XKeysymToString(symbol);
    keycode(code, down);
}

KeyCode Keyboard::keycodeOf(KeySym symbol)
{
    // XKeysymToKeycode looks in every group: with two layouts it may give a key that makes
    // the symbol only in the group not in force. The map is asked afresh, as Xlib's copy
    // may not have caught up with a new keymap yet.
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!keyboard)
        return 0;
    KeyCode found = 0;
    for (int code = keyboard->min_key_code; code <= keyboard->max_key_code && !found; ++code) {
        const auto key = static_cast<KeyCode>(code);
        const int groups = XkbKeyNumGroups(keyboard, key);
        if (groups == 0)
            continue;
        // A key with fewer groups than the one in force wraps around, as XKB does by default.
        const int group = state.group % groups;
        for (int level = 0; level < 2 && level < XkbKeyGroupWidth(keyboard, key, group); ++level)
            if (XkbKeySymEntry(keyboard, key, level, group) == symbol)
                found = key;
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

void Keyboard::keycode(KeyCode code, bool down)
{
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XSync(display, False);
}

void Keyboard::swapKeys(KeySym a, KeySym b)
{
    const KeyCode codeA = keycodeOf(a), codeB = keycodeOf(b);
    ASSERT_NE(codeA, 0) << "no key for " << XKeysymToString(a);
    ASSERT_NE(codeB, 0) << "no key for " << XKeysymToString(b);
    int perKeycode = 0;
    KeySym* rowA = XGetKeyboardMapping(display, codeA, 1, &perKeycode);
    KeySym* rowB = XGetKeyboardMapping(display, codeB, 1, &perKeycode);
    ASSERT_TRUE(rowA && rowB);
    // What xmodmap -e "keycode A = ..." does: the server then tells every client, the game
    // included, of the new mapping before it handles any later request of ours.
    XChangeKeyboardMapping(display, codeA, perKeycode, rowB, 1);
    XChangeKeyboardMapping(display, codeB, perKeycode, rowA, 1);
    XFree(rowA);
    XFree(rowB);
    // Xlib takes up the new mapping from those notices as it reads them.
    EXPECT_TRUE(waitUntil([&] {
        XSync(display, False);
        return keycodeOf(a) == codeB && keycodeOf(b) == codeA;
    })) << "the keyboard mapping did not change";
}

void Keyboard::setLayouts(const std::string& layouts)
{
    const Spawned setxkbmap =
        spawn({.arguments = {"setxkbmap", "-display", server, "-layout", layouts}});
    ASSERT_TRUE(setxkbmap.child) << setxkbmap.error;
    const pid_t pid = setxkbmap.child->pid;
    const std::optional<int> status = waitForExit(pid, waitLimit);
    if (!status)
        stopProcess(pid);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "setxkbmap -layout " << layouts << " failed: "
        << (status ? describeStatus(*status) : "it did not end");
    // Once it is done the server has the new keymap, and has told every client.
    XSync(display, False);
}

void Keyboard::lockGroup(int group)
{
    ASSERT_TRUE(XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group)));
    EXPECT_TRUE(waitUntil([&] {
        XkbStateRec state{};
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state.group == group;
    })) << "the keyboard did not switch to group " << group;
}

void Keyboard::tap(KeySym symbol)
{
    key(symbol, true);
    std::this_thread::sleep_for(60ms);
    key(symbol, false);
}

void Keyboard::tapInOneFrame(const std::vector<KeySym>& symbols, GameProcess& game)
{
    std::vector<KeyCode> codes;
    for (KeySym symbol : symbols) {
        codes.push_back(keycodeOf(symbol));
        ASSERT_NE(codes.back(), 0) << "no key for " << XKeysymToString(symbol);
    }
    // With the game stopped, the presses and releases all wait for it. Once the server has
    // answered, it has sent them on.
    ASSERT_TRUE(game.freeze());
    for (KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (KeyCode code : codes)
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(game.thaw());
}

}  // namespace wintest
