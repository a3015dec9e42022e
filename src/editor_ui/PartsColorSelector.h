#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "character/ColorVariationSelector.h"
#include "core/Subscription.h"
#include "engine/core/Vec2.h"
#include "engine/scene/WeakHandle.h"

class UIButton;

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The colour-variation strip under the part list: opened by the catalogue when a part with
// variations is put on, it slides in from below, shows the part's icon and its swatches, and
// puts the part on again in the picked variation.
//
// Layout fields (node names): "colorIcons", "partsIcon" (an image), "randomBoxButton" (a
// UIButton).
class PartsColorSelector : public ColorVariationSelector {
  public:
    // Seconds of the slide in and out.
    static constexpr float SlideSeconds = 0.2f;
    // While the strip is in, the edited character stands smaller and higher so that its feet
    // stay above the strip: its scale and its vertical place on the editing canvas.
    static constexpr float LiftedCharacterScale = 0.62f;
    static constexpr float LiftedCharacterY = 75.0f;

    const char* TypeName() const override { return "PartsColorSelector"; }

    // The strip of the main scene, or null.
    static PartsColorSelector* Instance() { return instance.Get(); }

    // The icon of the part being coloured.
    engine::WeakHandle<engine::Image> partsIcon;
    // Opens where more variations are won.
    engine::WeakHandle<UIButton> randomBoxButton;
    // Set by the catalogue widget that opened the strip: takes the variation the user picked.
    std::function<void(int32_t)> onSelectedVariation;
    // The part being coloured is sold in the store (else more variations come from the random
    // box).
    bool isShopItem = false;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // The swatches, the button, and a refresh whenever an item is newly obtained.
    void Awake() override;
    // Starts out of sight below its place.
    void Start() override;
    void OnDestroy() override;

    // Shows a part's variations with `selectedColorVariationId` selected and slides in; a
    // picked variation goes to `onSelected`.
    void Open(int32_t selectedColorVariationId, bool shopItem,
              std::function<void(int32_t)> onSelected, std::shared_ptr<engine::Sprite> sprite,
              const std::vector<const ColorVariationData*>& colorVariationDatas);
    // Slides out of sight, over SlideSeconds when `isSmooth`, else at once.
    void Close(bool isSmooth);
    // Selects the swatch and hands its variation to the opening widget.
    void OnSelectedColor(ColorVariationIcon* colorIcon) override;
    // Opens the store for store parts and the random box for the others.
    void OnClickedRandomBoxButton();

  private:
    // Moves the edited character to its lifted place (`lifted`) or back to where it stood,
    // over SlideSeconds when `isSmooth`.
    void MoveCharacter(bool lifted, bool isSmooth);

    static inline engine::WeakHandle<PartsColorSelector> instance;
    // Where the edited character stands while the strip is out; taken when it first lifts.
    std::optional<engine::Vec2> characterHome;
    float characterHomeScale = 1;
    Subscription newItemSubscription;
};
