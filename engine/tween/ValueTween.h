#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A tween of one value (float, Vec2 or Color) read and written through a getter and a setter.
// The start value is read when the tween first starts; a relative tween ends at start + end.
template <typename T>
class ValueTween : public TweenCore {
  public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T endValue)
        : getter(std::move(get)), setter(std::move(set)), end(endValue) {}

    // The end counts from the start value instead of being absolute.
    bool relative = false;

    T StartValue() const { return startValue; }
    T EndValue() const { return endValue; }

  protected:
    // A target destroyed within this frame is never touched; the manager ends the tween.
    void Startup() override {
        if (TargetLost()) return;
        startValue = getter();
        endValue = relative ? Add(startValue, end) : end;
    }
    void Evaluate(float fraction, int) override {
        if (TargetLost()) return;
        const float t = Easing::Evaluate(ease, fraction);
        // The ends are set exactly, free of rounding in the interpolation.
        setter(t == 1 ? endValue : t == 0 ? startValue : Lerp(startValue, endValue, t));
    }

  private:
    static T Lerp(const T& a, const T& b, float t) {
        if constexpr (std::is_same_v<T, float>)
            return a + (b - a) * t;
        else
            return T::Lerp(a, b, t);
    }
    static T Add(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Color>)
            return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
        else
            return a + b;
    }

    std::function<T()> getter;
    std::function<void(T)> setter;
    T end;
    T startValue{};
    T endValue{};
};

}  // namespace engine
