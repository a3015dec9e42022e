/*
 * Maps eases to curve functions through one constant table that serves both directions: Evaluate()
 * indexes it by the enumerator's number, and Parse() searches its names and turns the position
 * back into an enumerator. A new ease therefore needs its row at the same place as in the enum.
 */
#include "engine/tween/Easing.h"

#include <tweeny/easing.h>

#include <array>
#include <utility>

namespace engine {

namespace {

using Curve = float (*)(float);

// Only the type of the argument is used, so the lambda captures nothing and converts to a plain
// function pointer. Running from 0 to 1 makes the curve's value the progress itself.
template <typename E>
constexpr Curve Of(E) {
    return [](float t) { return E::template run<float>(t, 0.0f, 1.0f); };
}

using tweeny::easing;

// Indexed by Ease, in declaration order.
constexpr std::array<std::pair<const char*, Curve>, 31> kCurves{{
    {"Linear", Of(easing::linear)},
    {"InQuad", Of(easing::quadraticIn)},
    {"OutQuad", Of(easing::quadraticOut)},
    {"InOutQuad", Of(easing::quadraticInOut)},
    {"InCubic", Of(easing::cubicIn)},
    {"OutCubic", Of(easing::cubicOut)},
    {"InOutCubic", Of(easing::cubicInOut)},
    {"InQuart", Of(easing::quarticIn)},
    {"OutQuart", Of(easing::quarticOut)},
    {"InOutQuart", Of(easing::quarticInOut)},
    {"InQuint", Of(easing::quinticIn)},
    {"OutQuint", Of(easing::quinticOut)},
    {"InOutQuint", Of(easing::quinticInOut)},
    {"InSine", Of(easing::sinusoidalIn)},
    {"OutSine", Of(easing::sinusoidalOut)},
    {"InOutSine", Of(easing::sinusoidalInOut)},
    {"InExpo", Of(easing::exponentialIn)},
    {"OutExpo", Of(easing::exponentialOut)},
    {"InOutExpo", Of(easing::exponentialInOut)},
    {"InCirc", Of(easing::circularIn)},
    {"OutCirc", Of(easing::circularOut)},
    {"InOutCirc", Of(easing::circularInOut)},
    {"InBack", Of(easing::backIn)},
    {"OutBack", Of(easing::backOut)},
    {"InOutBack", Of(easing::backInOut)},
    {"InElastic", Of(easing::elasticIn)},
    {"OutElastic", Of(easing::elasticOut)},
    {"InOutElastic", Of(easing::elasticInOut)},
    {"InBounce", Of(easing::bounceIn)},
    {"OutBounce", Of(easing::bounceOut)},
    {"InOutBounce", Of(easing::bounceInOut)},
}};

// Catches a missing or extra row as long as InOutBounce stays last in the enum; swapped rows pass
// unnoticed.
static_assert(static_cast<size_t>(Ease::InOutBounce) + 1 == kCurves.size());

}  // namespace

// The first test is written as a negation so that a NaN also gives 0.
float Easing::Evaluate(Ease ease, float t) {
    // The curves' own ends are not exact for every family (the exponential ones stop short), so
    // the ends are pinned: a finished tween lands on its target.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    const auto index = static_cast<size_t>(ease);
    // A number outside the enum falls back to linear progress.
    if (index >= kCurves.size()) return t;
    return kCurves[index].second(t);
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" is not.
std::optional<Ease> Easing::Parse(std::string_view name) {
    for (size_t i = 0; i < kCurves.size(); ++i)
        if (name == kCurves[i].first) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
