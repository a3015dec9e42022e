#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class TweenTouch;

// Plays a ripple wherever the primary pointer goes down. One ripple, made from the template
// when the component starts, serves every touch: a new touch restarts it at the new point.
//
// Layout fields: "effect" (the ripple template: the name of a UI template of the asset
// catalogue, or the template's layout itself; its root holds a TweenTouch).
class TouchEffect : public engine::Component {
  public:
    const char* TypeName() const override { return "TouchEffect"; }

    // The ripple made from the template, or null.
    TweenTouch* Ripple() const { return touchEffect.Get(); }

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Makes the ripple from the template and hides it.
    void Start() override;
    // Shows and restarts the ripple at the point where the primary pointer went down.
    void Update() override;

  private:
    // The ripple template (a template name, or a layout object).
    nlohmann::json effect;
    engine::WeakHandle<TweenTouch> touchEffect;
};
