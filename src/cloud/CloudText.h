#pragma once

#include <string>
#include <string_view>

// The stored form of a record's JSON in a text cloud variable: every double quote becomes a
// single quote. A single quote inside one of the record's strings is first written as the JSON
// escape \u0027, so that it is not taken for a swapped double quote on the way back; texts
// without single quotes keep the plain swapped form.
class CloudText {
  public:
    // The stored form of the JSON text `json`.
    static std::string Swap(std::string_view json);
    // The JSON text of a stored form: every single quote turned back into a double quote.
    static std::string Unswap(std::string_view stored);
};
