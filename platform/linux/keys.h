// The Linux side's key state: the window's own key events, confirmed against the physical keys
// that the X11 part reads. Inside the platform layer and its tests only.
#pragma once

namespace platform {

/// Tells whether a key is physically down right now, so that a key released while another
/// window had the focus does not stay held.
class PhysicalKeys {
public:
    virtual ~PhysicalKeys() = default;
    /// What was read so far may be out of date (a new frame began, or a key event arrived):
    /// read the physical state again when next asked.
    virtual void forget() {}
    /// Whether `key` (as for keyHeld) is down now; true for keys it cannot tell.
    virtual bool isDown(int key) = 0;
};

/// Confirms held keys with `keys` from now on; nullptr trusts the window's events alone.
/// The caller keeps `keys` alive while it is in use.
void confirmHeldKeysWith(PhysicalKeys* keys);

}  // namespace platform
