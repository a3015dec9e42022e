#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Node;
}

// The arguments of one debug action, each kind read one way. A read of argument `i` returns
// false (or null) on a bad value and writes why into the action's error text, so that an action
// reads its words in one condition and returns at the first that does not fit.
class ScriptArgs {
  public:
    // Reads `args`; every failure is written into `error`.
    ScriptArgs(const std::vector<std::string>& args, std::string& error);

    // How many arguments were given.
    size_t Size() const { return args.size(); }
    // True when argument `i` was given.
    bool Has(size_t i) const { return i < args.size(); }
    // Argument `i` as written.
    const std::string& operator[](size_t i) const { return args[i]; }

    // The `most` of Count for actions that take any number of arguments.
    static constexpr size_t NoLimit = SIZE_MAX;

    // True when `least` to `most` arguments were given; else `usage` becomes the error.
    bool Count(size_t least, size_t most, const std::string& usage);
    // True when no argument was given; else "`action` takes no arguments".
    bool None(std::string_view action);
    // Always false, with `why` as the error.
    bool Fail(const std::string& why);

    // A whole number.
    bool ReadInt(size_t i, int32_t& out);
    // A whole number that is not negative: a table id, a slot id, an index.
    bool ReadId(size_t i, int32_t& out);
    // Every argument from `first` on as a whole number; at least one must be given.
    bool ReadInts(size_t first, std::vector<int32_t>& out);
    // A finite number.
    bool ReadFloat(size_t i, float& out);
    // Arguments `first` on as finite numbers, one for each place of `out`.
    bool ReadFloats(size_t first, std::span<float> out);
    // "0" or "1".
    bool ReadSwitch(size_t i, bool& out);
    // One of `choices`; `out` is its place among them.
    bool ReadChoice(size_t i, std::initializer_list<std::string_view> choices, size_t& out);
    // A colour as six or eight hexadecimal digits (RRGGBB or RRGGBBAA), with or without "#".
    bool ReadColor(size_t i, engine::Color& out);
    // The node an automation path names (see engine::ScriptPath), or null.
    engine::Node* ReadPath(size_t i);
    // The first node of that name in the loaded scenes, hidden ones too, or null.
    engine::Node* ReadNodeName(size_t i);

  private:
    // False with "'WORD' is not `what`" as the error.
    bool NotA(size_t i, std::string_view what);

    const std::vector<std::string>& args;
    std::string& error;
};
