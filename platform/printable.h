// Text that came from outside (an argument, an environment value), made safe to show in a
// message; inside the platform layer only.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// `bytes` as one line that a terminal shows as it stands: printable ASCII stays itself, and a
/// backslash and every other byte become C escapes (\\, \n, \t, \x1b), so that nothing in it
/// breaks the line or reaches the terminal as a control.
std::string printable(std::string_view bytes);

}  // namespace platform
