// The fingerprint that the fixed runs pin: FNV-1a over each number's bytes at a width and in a
// byte order that do not depend on the machine.
#include "fingerprint.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

template <typename... Numbers>
std::uint64_t hashOf(Numbers... numbers)
{
    return (Fingerprint{} << ... << numbers).hash;
}

}  // namespace

TEST(Fingerprint, KnownNumbersGiveTheirPinnedHashOnEveryMachine)
{
    // FNV-1a's published values for "", "a" and "foobar", then the bytes written beside each
    // case, least significant first: 32-bit and 64-bit machines, little- and big-endian ones,
    // must all give these.
    const struct {
        const char* name;
        std::uint64_t hash, expected;
    } cases[] = {
        {"nothing", hashOf(), 0xcbf29ce484222325u},
        {"characters", hashOf('a'), 0xaf63dc4c8601ec8cu},
        {"a word", hashOf('f', 'o', 'o', 'b', 'a', 'r'), 0x85944171f73967e8u},
        {"true, one byte", hashOf(true), 0xaf63bc4c8601b62cu},
        {"float 1, 00 00 80 3f", hashOf(1.0f), 0x4b72477f9c5c2f98u},
        {"double -2.5, 00 00 00 00 00 00 04 c0", hashOf(-2.5), 0xa8b9a032280d66e1u},
        {"size_t 1, eight bytes", hashOf(std::size_t{1}), 0x89cd31291d2aefa4u},
        {"uint32_t 1, eight bytes", hashOf(std::uint32_t{1}), 0x89cd31291d2aefa4u},
        {"uint16_t 1, eight bytes", hashOf(std::uint16_t{1}), 0x89cd31291d2aefa4u},
        {"int -1, sign-extended to eight bytes", hashOf(-1), 0x8cf51a8bfca3883du},
        {"long -1, eight bytes", hashOf(-1L), 0x8cf51a8bfca3883du},
        {"a count, a float and a flag in turn", hashOf(std::size_t{3}, 0.5f, false),
         0x0c767419af36ce25u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hash, c.expected);
    }
}
