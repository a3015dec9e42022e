/*
 * Fills a scrolling list of saved characters from a pool of reused widgets. Refresh hands the
 * saved records to SlotPool together with the window, and LateUpdate runs Refresh again when the
 * window reports a change. The plus button tells the tutorial of the press before it asks the main
 * scene for a new character.
 */
#include "editor_ui/CharacterSlots.h"

#include "app/MainScene.h"
#include "editor_ui/CharacterSlot.h"
#include "editor_ui/SlotPool.h"
#include "editor_ui/Tutorial.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(CharacterSlots)
MIMBREL_LAYOUT_FIELDS(CharacterSlots, "", {{"characterPlus", Node}, {"content", Node}})

void CharacterSlots::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    characterPlus = binder.Find<UIButton>(fields, "characterPlus");
    content = binder.FindNode(fields, "content");
}

void CharacterSlots::Awake() {
    // The window and Refresh must agree on the parent, so both fall back to this node when the
    // layout gives no content.
    window.Attach(content ? content : GetNode());
    if (characterPlus)
        characterPlus->onPointerClick = [] {
            Tutorial::NotifyButtonPressed();
            if (MainScene* mainScene = MainScene::Instance()) mainScene->CreateNewCharacter();
        };
}

void CharacterSlots::Refresh() {
    const SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    SlotPool::Refresh(slots, window, content ? content : GetNode(), SlotTemplateName,
                      saveData->CharacterSlots(),
                      [this](CharacterSlot& slot, const SaveData::Character& record) {
                          slot.onDeleted = [this] { Refresh(); };
                          slot.SetCharacter(record);
                      });
}

void CharacterSlots::LateUpdate() {
    const SaveData* saveData = SaveData::Instance();
    // The row height is measured on a pooled widget, so LateUpdate cannot do the first fill; that
    // takes a direct Refresh call.
    if (!saveData || slots.empty()) return;
    if (window.Update(saveData->CharacterSlots().size(), slots.front()->GetNode()->Rect().Size().y))
        Refresh();
}
