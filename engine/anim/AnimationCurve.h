#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

// One animated property of a node below the animated one, as keyframes over clip time.
// Continuous properties interpolate between keys (each key's ease shapes the way to the next);
// the shown state and the sprite step from key to key.
class AnimationCurve {
  public:
    // What the curve drives.
    enum class Property {
        AnchoredPosition,
        AnchoredPositionX,
        AnchoredPositionY,
        SizeDelta,
        Scale,
        ScaleX,
        ScaleY,
        Rotation,
        Color,
        Alpha,
        Active,
        Sprite,
    };
    // One key: its time, up to four numbers (a colour uses four, a position two), or a sprite
    // name, and the ease towards the next key.
    struct Keyframe {
        float time = 0;
        std::array<float, 4> value{};
        std::string text;
        Ease ease = Ease::Linear;
    };

    // Reads a curve object {"path", "property", "atlas", "keys": [...]}. A key is
    // {"t": seconds, "v": value, "ease": name} or the short form [seconds, value]. Returns
    // nothing (logged, naming `source`) for an unknown property or a curve without valid keys;
    // bad keys alone are logged and skipped.
    static std::optional<AnimationCurve> Parse(const nlohmann::json& j, const std::string& source);
    // The property for a name such as "anchoredPosition" or "scale.x", or nothing.
    static std::optional<Property> ParseProperty(const std::string& name);
    // Number of values a property takes (0 for a sprite name).
    static int Dimension(Property p);
    // True for the properties that step instead of interpolating.
    static bool IsDiscrete(Property p) { return p == Property::Active || p == Property::Sprite; }

    // The path of the driven node below the animated one ("" for the animated node itself).
    const std::string& Path() const { return path; }
    Property GetProperty() const { return property; }
    // The atlas of the sprite names (sprite curves).
    const std::string& Atlas() const { return atlas; }
    const std::vector<Keyframe>& Keys() const { return keys; }
    // Time of the last key.
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

    // The interpolated value at time t (continuous properties).
    std::array<float, 4> Sample(float t) const;
    // The index of the key in force at time t: the last key at or before t (0 before the first).
    size_t KeyIndexAt(float t) const;

  private:
    std::string path;
    Property property = Property::AnchoredPosition;
    std::string atlas;
    std::vector<Keyframe> keys;
};

}  // namespace engine
