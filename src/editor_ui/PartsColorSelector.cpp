/*
 * Slides the colour strip in and out, and moves the edited character out of its way and back.
 * Awake makes the strip reachable through Instance and Start puts it out of sight. Open fills the
 * swatches and keeps the opener's callback, to which OnSelectedColor hands each pick.
 */
#include "editor_ui/PartsColorSelector.h"

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "character/ColorVariationIcon.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(PartsColorSelector)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(PartsColorSelector, "ColorVariationSelector",
                      {{"partsIcon", Node}, {"randomBoxButton", Node}})

void PartsColorSelector::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    ColorVariationSelector::Configure(fields, binder);
    partsIcon = binder.Find<engine::Image>(fields, "partsIcon");
    randomBoxButton = binder.Find<UIButton>(fields, "randomBoxButton");
}

void PartsColorSelector::Awake() {
    ColorVariationSelector::Awake();
    instance = this;
    if (UIButton* button = randomBoxButton.Get())
        button->onPointerClick = [this] { OnClickedRandomBoxButton(); };
    if (SaveData* saveData = SaveData::Instance())
        newItemSubscription = saveData->NewObtainedItemSubject.Subscribe([this](const bool& isNew) {
            if (isNew) Refresh();
        });
}

void PartsColorSelector::Start() {
    Close(false);
}

void PartsColorSelector::OnDestroy() {
    engine::TweenManager::Kill(GetNode());
    // Cleared only while it still points here, since the Awake of another strip may have taken it
    // over.
    if (instance.Get() == this) instance = nullptr;
}

void PartsColorSelector::Open(int32_t selectedColorVariationId, bool shopItem,
                              std::function<void(int32_t)> onSelected,
                              std::shared_ptr<engine::Sprite> sprite,
                              const std::vector<const ColorVariationData*>& colorVariationDatas) {
    // The swatches have to be filled first, because the loop below searches them for the selected
    // variation.
    ColorVariationSelector::Open(colorVariationDatas, false);
    onSelectedVariation = std::move(onSelected);
    isShopItem = shopItem;
    if (engine::Image* icon = partsIcon.Get()) icon->SetSprite(std::move(sprite));
    for (ColorVariationIcon* swatch : colorIconObjects) {
        if (swatch->GetNode()->ActiveSelf() &&
            swatch->ColorVariationId() == selectedColorVariationId) {
            selectedIcon = swatch;
            break;
        }
    }
    Refresh();
    // Ends a slide that is still running, such as that of a Close just before, so that two tweens
    // do not pull the strip to different places.
    engine::TweenManager::Kill(GetNode());
    engine::Tween::MoveAnchoredY(GetNode(), 0, SlideSeconds).SetEase(engine::Ease::OutQuad);
    MoveCharacter(true, true);
}

void PartsColorSelector::MoveCharacter(bool lifted, bool isSmooth) {
    Character* character = MainScene::EditingCharacter();
    if (!character) return;
    engine::Node* node = character->GetNode();
    engine::RectTransform& rect = node->Rect();
    // The home place is taken once, at the first lift, and then kept. Opening the strip again
    // while the character is lifted therefore does not take the lifted place for home, and a Close
    // before any Open, as in Start, leaves the character alone.
    if (!characterHome) {
        if (!lifted) return;
        characterHome = rect.AnchoredPosition();
        characterHomeScale = rect.LocalScale().y;
    }
    // Only the height changes on a lift: a character at home on (10, -40) goes to (10, 75) and
    // later back to (10, -40).
    const engine::Vec2 place =
        lifted ? engine::Vec2{characterHome->x, LiftedCharacterY} : *characterHome;
    const float scale = lifted ? LiftedCharacterScale : characterHomeScale;
    // Stops the character's earlier move and scale together; without this an unfinished lift would
    // work against the return, or the other way round.
    engine::TweenManager::Kill(node);
    if (isSmooth) {
        engine::Tween::MoveAnchored(node, place, SlideSeconds).SetEase(engine::Ease::OutQuad);
        engine::Tween::Scale(node, scale, SlideSeconds).SetEase(engine::Ease::OutQuad);
        return;
    }
    rect.SetAnchoredPosition(place);
    rect.SetLocalScale({scale, scale});
}

void PartsColorSelector::Close(bool isSmooth) {
    engine::TweenManager::Kill(GetNode());
    // The hidden place is one strip height below the open one: a strip 300 high goes to y = -300,
    // and Open brings it back to 0.
    const float hidden = -Rect().SizeDelta().y;
    MoveCharacter(false, isSmooth);
    if (isSmooth) {
        engine::Tween::MoveAnchoredY(GetNode(), hidden, SlideSeconds).SetEase(engine::Ease::InQuad);
        return;
    }
    engine::Vec2 position = Rect().AnchoredPosition();
    Rect().SetAnchoredPosition({position.x, hidden});
}

void PartsColorSelector::OnSelectedColor(ColorVariationIcon* colorIcon) {
    selectedIcon = colorIcon;
    // The swatches are refreshed before the callback runs, so the new selection already shows when
    // the opener acts on it. Without a callback only the selection changes.
    Refresh();
    if (onSelectedVariation) onSelectedVariation(colorIcon->ColorVariationId());
}

void PartsColorSelector::OnClickedRandomBoxButton() {
    if (isShopItem)
        ShellEvents::StoreAsked.Publish(StoreTab::Boutique);
    else
        ShellEvents::RandomBoxAsked.Publish({});
}
