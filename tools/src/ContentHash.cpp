/*
 * Folds bytes and numbers into one running state, so the order of the Add calls matters; each
 * returns the object for chaining.
 */
#include "tools/src/ContentHash.h"

#include <cstdio>

namespace tools {

ContentHash& ContentHash::Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
        state ^= c;
        state *= 0x100000001b3ULL;
    }
    // A separator keeps ("ab", "c") apart from ("a", "bc").
    state ^= 0xff;
    state *= 0x100000001b3ULL;
    return *this;
}

ContentHash& ContentHash::Add(double number) {
    char text[64];
    // Digits past the sixth decimal are lost: 0.1234561 and 0.1234562 both go in as "0.123456".
    std::snprintf(text, sizeof text, "%.6f", number);
    return Add(std::string_view(text));
}

std::string ContentHash::Hex() const {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state));
    return text;
}

}  // namespace tools
