// Escapes for text shown in messages.
#include "printable.h"

namespace platform {

std::string printable(std::string_view bytes)
{
    constexpr char hex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\')
            shown += "\\\\";
        else if (byte == '\n')
            shown += "\\n";
        else if (byte == '\t')
            shown += "\\t";
        // Bytes from 0x80 up too: in a Latin-1 terminal 0x9b is a control sequence introducer.
        else if (byte < 0x20 || byte > 0x7e)
            shown += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        else
            shown += c;
    }
    return shown;
}

}  // namespace platform
