#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class UIButton;

namespace engine {
class LayoutBinder;
class Node;
}  // namespace engine

// The free daily cookies on the store's cookie tab: 10 cookies once per calendar day, a dot
// while they wait and a sold-out cover once taken. Closing the reward popup reports the
// free-cookie mission.
//
// Layout fields (node names): "freeCookieMark", "soldOut" (objects), "button" (its UIButton).
class StoreCookieFree : public engine::Component {
  public:
    const char* TypeName() const override { return "StoreCookieFree"; }

    engine::WeakHandle<engine::Node> freeCookieMark;
    engine::WeakHandle<engine::Node> soldOut;
    UIButton* button = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the button and refreshes.
    void Start() override;
    // Refreshes whenever the cookie tab shows again (a new day may have begun).
    void OnEnable() override;
    // The dot or the cover, then the store's dots and the store button's.
    void Refresh();
    // Takes the cookies unless they were taken today.
    void OnPurchase();
};
