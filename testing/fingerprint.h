// A hash of numbers, for tests that pin the state a fixed run of a game ends in.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

/// FNV-1a (64 bits) over the bytes of each number given, in turn.
class Fingerprint {
public:
    /// Numbers only: a record's bytes would take in its padding.
    template <typename Number>
        requires std::is_arithmetic_v<Number>
    Fingerprint& operator<<(Number value)
    {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char byte : bytes) {
            hash ^= byte;
            hash *= 1099511628211u;
        }
        return *this;
    }

    std::uint64_t hash = 14695981039346656037u;
};
