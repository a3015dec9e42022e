#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Fades and switches a whole subtree: its alpha multiplies the alpha of every graphic below;
// `interactable` is read by widgets; a group that does not block rays lets them pass through.
class CanvasGroup : public Component {
  public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
