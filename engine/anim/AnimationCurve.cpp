/*
 * Turns a JSON curve into keyframes sorted by time and answers what the curve shows at a given
 * time. Parse resolves the property name first, since the property decides how ReadValue
 * interprets each key, and sorts the accepted keys at the end. KeyIndexAt and Sample depend on
 * that order: stepping properties use the key index, continuous ones the blended numbers.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/tween/Easing.h"

namespace engine {

namespace {

struct PropertyName {
    const char* name;
    AnimationCurve::Property property;
};

// ParseProperty compares whole names, case included, so a clip can drive a property when it has a
// row here.
constexpr PropertyName kProperties[] = {
    {"anchoredPosition", AnimationCurve::Property::AnchoredPosition},
    {"anchoredPosition.x", AnimationCurve::Property::AnchoredPositionX},
    {"anchoredPosition.y", AnimationCurve::Property::AnchoredPositionY},
    {"sizeDelta", AnimationCurve::Property::SizeDelta},
    {"scale", AnimationCurve::Property::Scale},
    {"scale.x", AnimationCurve::Property::ScaleX},
    {"scale.y", AnimationCurve::Property::ScaleY},
    {"rotation", AnimationCurve::Property::Rotation},
    {"color", AnimationCurve::Property::Color},
    {"alpha", AnimationCurve::Property::Alpha},
    {"active", AnimationCurve::Property::Active},
    {"sprite", AnimationCurve::Property::Sprite},
};

// Reads a key's value for a property of `dimension` numbers; false when it does not fit.
bool ReadValue(const nlohmann::json& v, AnimationCurve::Property p, AnimationCurve::Keyframe& key) {
    using P = AnimationCurve::Property;
    // Sprite names go into the key's text and leave its numbers at 0, so this case comes before
    // any numeric reading.
    if (p == P::Sprite) {
        if (!v.is_string()) return false;
        key.text = v.get<std::string>();
        return true;
    }
    if (p == P::Active) {
        if (!v.is_boolean()) return false;
        // Stored as 1 or 0; the animator shows the node when the number is above 0.5.
        key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (p == P::Color) {
        if (v.is_string()) {
            auto c = Color::FromHtml(v.get<std::string>());
            if (!c) return false;
            key.value = {c->r, c->g, c->b, c->a};
            return true;
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
        // Starting from ones gives a colour of three numbers full alpha: [0.2, 0.4, 0.6] becomes
        // 0.2, 0.4, 0.6, 1.
        key.value = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            key.value[i] = v[i].get<float>();
        }
        return true;
    }
    const int n = AnimationCurve::Dimension(p);
    if (n == 1) {
        if (!v.is_number()) return false;
        key.value[0] = v.get<float>();
        return true;
    }
    // A uniform scale may be written as one number.
    if (p == P::Scale && v.is_number()) {
        key.value[0] = key.value[1] = v.get<float>();
        return true;
    }
    // The count must match exactly, so a position of one or three numbers is refused. A failure
    // further down can leave the key half written, which is harmless because Parse drops it.
    if (!v.is_array() || static_cast<int>(v.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        key.value[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

std::optional<AnimationCurve::Property> AnimationCurve::ParseProperty(const std::string& name) {
    for (const auto& p : kProperties)
        if (name == p.name) return p.property;
    return std::nullopt;
}

int AnimationCurve::Dimension(Property p) {
    switch (p) {
        case Property::AnchoredPosition:
        case Property::SizeDelta:
        case Property::Scale:
            return 2;
        case Property::Color:
            return 4;
        case Property::Sprite:
            return 0;
        default:
            return 1;
    }
}

std::optional<AnimationCurve> AnimationCurve::Parse(const nlohmann::json& j,
                                                    const std::string& source) {
    if (!j.is_object()) {
        Log::ErrorF("{}: a curve must be an object; skipped", source);
        return std::nullopt;
    }
    AnimationCurve curve;
    curve.path = LayoutBinder::String(j, "path", "");
    const std::string propertyName = LayoutBinder::String(j, "property", "");
    auto property = ParseProperty(propertyName);
    if (!property) {
        Log::ErrorF("{}: unknown curve property '{}' on '{}'; skipped", source, propertyName,
                    curve.path);
        return std::nullopt;
    }
    curve.property = *property;
    curve.atlas = LayoutBinder::String(j, "atlas", "");
    if (curve.property == Property::Sprite && curve.atlas.empty())
        Log::WarningF("{}: sprite curve on '{}' names no atlas", source, curve.path);
    auto keys = j.find("keys");
    if (keys != j.end() && keys->is_array()) {
        for (const auto& k : *keys) {
            Keyframe key;
            const nlohmann::json* value = nullptr;
            // The pointer stays null for a key of neither form, so ok has to be tested before it
            // is dereferenced.
            bool ok = false;
            if (k.is_array() && k.size() == 2 && k[0].is_number()) {
                key.time = k[0].get<float>();
                value = &k[1];
                ok = true;
            } else if (k.is_object() && k.contains("t") && k["t"].is_number() && k.contains("v")) {
                key.time = k["t"].get<float>();
                value = &k["v"];
                ok = true;
                // A bad ease does not reject the key, which then keeps the linear default. The
                // short form has no place for an ease and is linear too.
                if (auto e = k.find("ease"); e != k.end()) {
                    auto ease =
                        e->is_string() ? Easing::Parse(e->get<std::string>()) : std::nullopt;
                    if (ease)
                        key.ease = *ease;
                    else
                        Log::WarningF("{}: unknown ease on a key of '{}'; linear used", source,
                                      curve.path);
                }
            }
            if (!ok || !ReadValue(*value, curve.property, key)) {
                Log::ErrorF("{}: bad key in the '{}' curve of '{}'; skipped", source, propertyName,
                            curve.path);
                continue;
            }
            curve.keys.push_back(std::move(key));
        }
    }
    if (curve.keys.empty()) {
        Log::ErrorF("{}: the '{}' curve of '{}' has no keys; skipped", source, propertyName,
                    curve.path);
        return std::nullopt;
    }
    // Keys may be written in any order. Stability keeps keys of equal time as written, so the last
    // of them is in force after that time and the value can jump there.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return curve;
}

// Scans the keys and keeps the last match, which relies on ascending times. With keys at 0, 1 and
// 3, t = 2 gives index 1; t = -1 matches none and gives 0, as does a curve without keys.
size_t AnimationCurve::KeyIndexAt(float t) const {
    size_t index = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].time <= t) index = i;
    return index;
}

std::array<float, 4> AnimationCurve::Sample(float t) const {
    if (keys.empty()) return {};
    // Outside the keys the end values are held. Past these two tests t lies strictly between the
    // first and the last time, so the key found is not the last one and keys[i + 1] exists.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const size_t i = KeyIndexAt(t);
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    const float span = b.time - a.time;
    const float f = span > 0 ? Easing::Evaluate(a.ease, (t - a.time) / span) : 1.0f;
    std::array<float, 4> out{};
    // From 10 at time 0 to 20 at time 2 with a linear ease, t = 0.5 gives f = 0.25 and the value
    // 12.5. Components a property does not use are 0 in both keys and stay 0.
    for (size_t c = 0; c < 4; ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * f;
    return out;
}

}  // namespace engine
