// The physical key state as the X server tells it, under whatever keyboard mapping is in force:
// the reader the games use, and what it asks of the server, so that a test can stand in for
// the server. Inside the platform layer and its tests only.
#pragma once

#include "keys.h"

#include <array>
#include <bitset>
#include <vector>

namespace platform::x11 {

/// One bit per keycode.
using Keycodes = std::bitset<256>;
/// An X keysym, as <X11/X.h> has it; that header's macros (None, Success) are kept out of the
/// code that includes this one.
using Keysym = unsigned long;

/// The keysyms of every keycode, as XGetKeyboardMapping gives them: `perKeycode` for each
/// keycode from `firstKeycode` on, every group and level of it.
struct KeyboardMapping {
    int firstKeycode = 0;
    int perKeycode = 0;
    std::vector<Keysym> keysyms;
};

/// For each key that the games ask about (a letter by its upper case, or a space), the
/// keycodes that produce it in `mapping`, in any group and at any level; none for other keys.
std::array<Keycodes, 256> keycodesOf(const KeyboardMapping& mapping);

/// What the reader asks of the X server.
class KeyboardServer {
public:
    virtual ~KeyboardServer() = default;
    /// The keycodes down now (XQueryKeymap).
    virtual Keycodes keysDown() = 0;
    /// Whether the keyboard mapping changed before the latest keysDown() answer and after the
    /// answer before it; true the first time, when no mapping was read yet.
    virtual bool mappingChanged() = 0;
    virtual KeyboardMapping mapping() = 0;
};

/// Physical keys from `server`: the keymap read at most once between forget() calls, the
/// mapping only when it changed.
class ServerKeys final : public PhysicalKeys {
public:
    explicit ServerKeys(KeyboardServer& server) : server(server) {}

    void forget() override { fresh = false; }
    /// Whether a keycode that produces `key` is down; one that produced it and was down
    /// when the mapping changed counts as long as it stays down, so a key held across a
    /// change of layout stays held.
    bool isDown(int key) override;

private:
    void read();

    KeyboardServer& server;
    bool fresh = false;
    /// The keycodes down at the latest read.
    Keycodes down;
    /// The keycodes of each key under the mapping read last.
    std::array<Keycodes, 256> producing{};
    /// The keycodes of each key under an earlier mapping that have been down since it changed.
    std::array<Keycodes, 256> carried{};
};

}  // namespace platform::x11
