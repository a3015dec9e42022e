/*
 * Shows a touch ripple by reusing a single instance. Configure keeps the template, Start builds
 * the ripple under this node and hides it, and Update moves and replays it on each press. The weak
 * handle to its TweenTouch is set only when the build succeeds; until then Update does nothing.
 */
#include "platform/TouchEffect.h"

#include "data/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "platform/TweenTouch.h"

MIMBREL_REGISTER_COMPONENT(TouchEffect)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(TouchEffect, "", {{"effect", Object}})

void TouchEffect::Configure(const nlohmann::json& fields, engine::LayoutBinder&) {
    auto it = fields.find("effect");
    effect = it != fields.end() ? *it : nlohmann::json();
}

void TouchEffect::Start() {
    const nlohmann::json* layout = nullptr;
    std::string source = "TouchEffect";
    // A string names a catalogue template and an object is the layout itself; any other value
    // leaves the layout null and ends in the warning below.
    if (effect.is_string()) {
        source = effect.get<std::string>();
        layout = AssetLoader::GetUI(source);
    } else if (effect.is_object()) {
        layout = &effect;
    }
    engine::Node* ripple =
        layout ? engine::LayoutLoader::Instantiate(*layout, GetNode(), source) : nullptr;
    TweenTouch* tween = ripple ? ripple->GetComponent<TweenTouch>() : nullptr;
    if (!tween) {
        engine::Log::WarningF("TouchEffect '{}': the ripple template has no TweenTouch at its root",
                              GetNode()->Name());
        return;
    }
    touchEffect = tween;
    ripple->SetActive(false);
}

void TouchEffect::Update() {
    TweenTouch* tween = touchEffect.Get();
    if (!tween || !engine::Input::PrimaryPointerDown()) return;
    engine::Node* ripple = tween->GetNode();
    // Nothing here hides the ripple again: its tween ends with the dot at scale zero and the ring
    // transparent.
    ripple->SetActive(true);
    ripple->Rect().SetWorldPosition(engine::Input::PrimaryPointerPosition());
    tween->PlayTween();
}
