/*
 * Turns JSON text into its single-quoted stored form and back, following where strings begin and
 * end so that quotes inside them survive.
 */
#include "cloud/CloudText.h"

std::string CloudText::Swap(std::string_view json) {
    std::string out;
    out.reserve(json.size() + 8);
    bool inString = false;
    bool escaped = false;
    for (char c : json) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            } else if (c == '\'') {
                out += "\\u0027";
                continue;
            }
        } else if (c == '"') {
            inString = true;
        }
        out += c == '"' ? '\'' : c;
    }
    return out;
}

std::string CloudText::Unswap(std::string_view stored) {
    std::string out(stored);
    for (char& c : out)
        if (c == '\'') c = '"';
    return out;
}
