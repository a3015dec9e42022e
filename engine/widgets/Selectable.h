#pragma once

#include "engine/core/Color.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {

class Graphic;

// Base of the interactive widgets: an interactable flag and a colour tint of a target graphic
// that follows the widget's state (normal, pressed, disabled). The tint multiplies the graphic's
// own colour as it was when the widget woke (or as someone else last set it).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    // How the widget shows its state.
    enum class Transition { None, ColorTint };

    const char* TypeName() const override { return "Selectable"; }

    // Whether the widget reacts to the pointer.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled on an active node, and under no canvas group that switches
    // interaction off.
    bool IsInteractable() const;
    // True while a pointer holds the widget down.
    bool IsPressed() const { return pressed; }

    // The graphic that shows the state (by default the graphic on the widget's node).
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return transition; }
    void SetTransition(Transition t);
    Color NormalColor() const { return normalColor; }
    Color PressedColor() const { return pressedColor; }
    Color DisabledColor() const { return disabledColor; }
    void SetNormalColor(const Color& c);
    void SetPressedColor(const Color& c);
    void SetDisabledColor(const Color& c);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // Reads interactable, transition ("None" or "ColorTint"), targetGraphic, normalColor,
    // pressedColor and disabledColor.
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Shows the current state on the target graphic.
    void ApplyTransition();

  private:
    bool interactable = true;
    bool pressed = false;
    bool targetConfigured = false;
    Transition transition = Transition::ColorTint;
    WeakHandle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    // The graphic's own colour under the tint, and the tinted colour last applied.
    Color baseColor{1, 1, 1, 1};
    Color appliedColor{1, 1, 1, 1};
    bool applied = false;
};

}  // namespace engine
