// A hash of numbers, for tests that pin the state a fixed run of a game ends in.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

/// FNV-1a (64 bits) over the bytes of each number given, in turn, least significant byte first.
/// A number goes in at a width fixed by its kind, never by the machine, so the same numbers give
/// the same hash on every machine: bool and one-byte integers as one byte, float and double as
/// their 32 and 64 IEEE bits, and every other integer as 64 bits (a `size_t` is only 32 bits wide
/// on 32-bit machines).
class Fingerprint {
public:
    /// Numbers only: a record's bytes would take in its padding.
    template <typename Number>
        requires std::is_arithmetic_v<Number>
    Fingerprint& operator<<(Number value)
    {
        if constexpr (std::is_floating_point_v<Number>) {
            static_assert(std::numeric_limits<Number>::is_iec559 && sizeof value <= 8,
                          "float or double: long double's format differs between machines");
            using Bits = std::conditional_t<sizeof value == 4, std::uint32_t, std::uint64_t>;
            return add(std::bit_cast<Bits>(value));
        } else if constexpr (sizeof value == 1) {
            return add(static_cast<std::uint8_t>(value));
        } else {
            // A negative number goes in sign-extended, as two's complement.
            return add(static_cast<std::uint64_t>(value));
        }
    }

    std::uint64_t hash = 14695981039346656037u;

private:
    template <std::unsigned_integral Bits>
    Fingerprint& add(Bits bits)
    {
        for (std::size_t i = 0; i < sizeof bits; ++i) {
            hash ^= static_cast<std::uint8_t>(bits >> (8 * i));
            hash *= 1099511628211u;
        }
        return *this;
    }
};
