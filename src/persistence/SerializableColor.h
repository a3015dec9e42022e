#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Color.h"

// An RGBA colour of four floats in 0..1 that survives serialisation; JSON form
// {"colorStore":[r,g,b,a]}.
class SerializableColor {
  public:
    // Red, green, blue and alpha.
    std::array<float, 4> colorStore{1, 1, 1, 1};

    SerializableColor() = default;
    explicit SerializableColor(const engine::Color& c) : colorStore{c.r, c.g, c.b, c.a} {}

    // The engine colour with the same four channels.
    engine::Color ToColor() const {
        return {colorStore[0], colorStore[1], colorStore[2], colorStore[3]};
    }

    nlohmann::ordered_json ToJson() const;
    // None when `value` is not an object whose "colorStore" (if present) holds four numbers.
    static std::optional<SerializableColor> FromJson(const nlohmann::json& value);

    bool operator==(const SerializableColor&) const = default;
};
