// The standard descriptors, made sure to be open before the program opens anything else.
#include "system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform::system {

void openStandardDescriptors()
{
    // A closed descriptor 1 would be the lowest free one when Xlib connects, and every line
    // the game writes would then go into the X protocol stream.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Every lower descriptor is open by now, so the lowest free one, which open takes,
        // is fd itself. Should /dev/null be missing, the game goes on as it would have.
        open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
}

}  // namespace platform::system
