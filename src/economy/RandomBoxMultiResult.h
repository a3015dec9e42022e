#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/Popup.h"
#include "economy/BoutiqueShowing.h"
#include "economy/RandomBoxPrize.h"
#include "engine/scene/WeakHandle.h"

class RandomBoxResultItem;
class UIButton;

namespace engine {
class Animator;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The result of a multiple draw, or of a multiple boutique purchase: the box animation, then
// the window with up to ten prizes (child widgets "Prize_0" to "Prize_9", each animating on its
// own) and the buttons to draw once or ten times more. The prizes are given (and their extras
// paid) before the popup opens; the popup only shows them.
//
// Layout fields (node names): "capsule" (an Animator), "dailyFree", "onceMoreCookiePrice",
// "window" (objects), "onceMorePriceText", "tenTimesMorePriceText" (texts), "closeButton",
// "onceMoreButton", "tenTimesMoreButton" (UIButtons). The prize widgets are the
// RandomBoxResultItem components below the popup, in child order.
class RandomBoxMultiResult : public Popup<RandomBoxMultiResult> {
  public:
    const char* TypeName() const override { return "RandomBoxMultiResult"; }

    engine::WeakHandle<engine::Animator> capsule;
    engine::WeakHandle<engine::Node> dailyFree;
    engine::WeakHandle<engine::Node> onceMoreCookiePrice;
    engine::WeakHandle<engine::Node> window;
    engine::WeakHandle<engine::Text> onceMorePriceText;
    engine::WeakHandle<engine::Text> tenTimesMorePriceText;
    UIButton* closeButton = nullptr;
    UIButton* onceMoreButton = nullptr;
    UIButton* tenTimesMoreButton = nullptr;
    // The prize widgets in child order (at least ten).
    std::vector<engine::WeakHandle<RandomBoxResultItem>> items;
    // The boutique purchase shown, or none for a random-box draw.
    std::optional<BoutiqueShowing> boutiqueItem;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the three buttons and prepares every prize widget.
    void InitializeSelf() override;

    using Popup<RandomBoxMultiResult>::Open;
    // The prizes of a multiple draw, in draw order (already given); `isSoldOut` hides the
    // more-buttons.
    void Open(const std::vector<RandomBoxPrize>& prizes, bool isSoldOut);
    // The pieces of a multiple boutique purchase (background items, colour variations or
    // parts, already given by the purchase), each shown as new; ids that name no row are
    // skipped (logged).
    void OpenBoutique(const std::vector<int32_t>& itemIds, BoutiqueShowing boutique);

    // Hides the window and starts the box animation with the open sound.
    void OnOpened() override;
    // The box opened: the random box's display follows, the window shows, held prizes turn
    // into star tickets.
    void OnAnimationEnd();
    // The star-ticket flash of the random box, the box's display, the prize widgets' reset.
    void OnClosed() override;

    // Draw once more: close, then the boutique's single purchase or the box's single draw.
    void OnClickedOnceMore();
    // Draw ten times more: close, then the boutique's or the box's multiple purchase.
    void OnClickedTenTimesMore();

  private:
    // Hides the widgets from `used` on, the more-buttons when `isSoldOut`, sets the prices and
    // the free display.
    void Finish(size_t used, bool isSoldOut);
};
