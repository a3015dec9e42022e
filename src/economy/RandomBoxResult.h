#pragma once

#include <cstdint>
#include <optional>

#include "app/Popup.h"
#include "economy/BoutiqueShowing.h"
#include "engine/scene/WeakHandle.h"

class BackgroundData;
class ColorVariationData;
class PartsData;
class RandomBoxResultItem;
class UIButton;

namespace engine {
class Animator;
class Image;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The result of a single draw, or of a single boutique purchase: the capsule animation, then
// the window with the prize, its category icon, and the buttons to draw once or ten times more.
// The prize is given (and its extras paid) before the popup opens; the popup only shows it, so
// closing it early loses nothing.
//
// Layout fields (node names): "capsule" (an Animator), "colorMark", "window" (objects),
// "categoryIcon" (an image), "item" (a RandomBoxResultItem), "onceMorePriceText",
// "tenTimesMorePriceText" (texts), "closeButton", "onceMoreButton", "tenTimesMoreButton"
// (UIButtons).
class RandomBoxResult : public Popup<RandomBoxResult> {
  public:
    // The sound effect played as the capsule opens.
    static constexpr const char* OpenSound = "RandomBox";

    const char* TypeName() const override { return "RandomBoxResult"; }

    engine::WeakHandle<engine::Animator> capsule;
    engine::WeakHandle<engine::Node> colorMark;
    engine::WeakHandle<engine::Node> window;
    engine::WeakHandle<engine::Image> categoryIcon;
    engine::WeakHandle<RandomBoxResultItem> item;
    engine::WeakHandle<engine::Text> onceMorePriceText;
    engine::WeakHandle<engine::Text> tenTimesMorePriceText;
    UIButton* closeButton = nullptr;
    UIButton* onceMoreButton = nullptr;
    UIButton* tenTimesMoreButton = nullptr;
    // The boutique purchase shown, or none for a random-box draw.
    std::optional<BoutiqueShowing> boutiqueItem;
    // The shown prize was not held before.
    bool newItem = false;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the three buttons.
    void InitializeSelf() override;

    using Popup<RandomBoxResult>::Open;
    // A colour-variation prize (already given); `isSoldOut` hides the more-buttons.
    void Open(const ColorVariationData& colorVariationData, bool newPrize, bool isSoldOut,
              std::optional<BoutiqueShowing> boutique = std::nullopt);
    // A two-colour hair prize, or a boutique part (already given).
    void Open(const PartsData& partsData, bool newPrize, bool isSoldOut,
              std::optional<BoutiqueShowing> boutique = std::nullopt);
    // A boutique background item (already given).
    void Open(const BackgroundData& backgroundData, BoutiqueShowing boutique);
    // Shows the boutique piece `itemId` (a background item, a colour variation or a part,
    // already given by the purchase) as new; false (logged, nothing opened) when it names no
    // row.
    bool OpenBoutique(int32_t itemId, BoutiqueShowing boutique);

    // Hides the window and starts the capsule animation with the open sound.
    void OnOpened() override;
    // The capsule opened: the box's display follows, the window shows, a held prize turns into
    // a star ticket.
    void OnAnimationEnd();
    // The star-ticket flash of the random box, the box's display, the prize widget's reset.
    void OnClosed() override;

    // Draw once more: close, then the boutique's single purchase or the box's single draw.
    void OnClickedOnceMore();
    // Draw ten times more: close, then the boutique's or the box's multiple purchase.
    void OnClickedTenTimesMore();

    // Starts the capsule animator (bool "IsCapsule", trigger "Open") and plays the open sound
    // when the sound option is on; shared with the multiple result.
    static void StartCapsule(engine::Animator* animator, bool isCapsule);
    // The more-buttons' prices: 50 and 500 for the boutique, 40 and 400 for the box.
    static void SetPrices(engine::Text* onceMore, engine::Text* tenTimesMore, bool boutique);

  private:
    // The category icon of the part, the more-buttons and their prices.
    void SetData(const PartsData& partsData, bool isSoldOut);
    // Shows or hides both more-buttons.
    void SetMoreButtonsShown(bool shown);
};
