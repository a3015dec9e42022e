#include "editor_ui/BackgroundSlots.h"

#include <algorithm>

#include "app/MainScene.h"
#include "editor_ui/BackgroundSlot.h"
#include "editor_ui/SlotPool.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(BackgroundSlots)
MIMBREL_LAYOUT_FIELDS(BackgroundSlots, "", {{"backgroundPlus", Node}, {"content", Node}})

void BackgroundSlots::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    backgroundPlus = binder.Find<UIButton>(fields, "backgroundPlus");
    content = binder.FindNode(fields, "content");
}

void BackgroundSlots::Awake() {
    if (backgroundPlus)
        backgroundPlus->onPointerClick = [] {
            if (MainScene* mainScene = MainScene::Instance()) mainScene->CreateNewBackground();
        };
}

void BackgroundSlots::Refresh() {
    const SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    SlotPool::Refresh(slots, content ? content : GetNode(), SlotTemplateName,
                      saveData->BackgroundSlots(),
                      [this](BackgroundSlot& slot, const SaveData::Background& record) {
                          slot.onSelected = [this, &slot] { OnSlotSelected(&slot); };
                          slot.onDeleting = [this, &slot](bool shown) {
                              if (shown) SelectNextSlot(&slot);
                          };
                          slot.onDeleted = [this] { Refresh(); };
                          slot.SetBackground(record);
                      });
}

void BackgroundSlots::OnSlotSelected(BackgroundSlot* slot) {
    for (BackgroundSlot* each : slots) each->OnDeselected();
    if (slot) slot->OnSelected();
}

void BackgroundSlots::SelectNextSlot(BackgroundSlot* slot) {
    if (slots.size() < 2 || !slots[1]->GetNode()->ActiveSelf()) return;
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it == slots.end()) return;
    size_t next = static_cast<size_t>(it - slots.begin()) + 1;
    if (next >= slots.size() || !slots[next]->GetNode()->ActiveSelf()) next = 0;
    slots[next]->Select();
}
