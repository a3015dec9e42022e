/*
 * Shows the saved backgrounds through a pool of widgets that are bound again as the list scrolls.
 * LateUpdate asks the window whether the rows in reach have changed and, if so, calls Refresh,
 * which binds widgets to records and sets their callbacks. Those callbacks lead back here: a
 * selection moves the mark, and a delete first moves the studio to another background if needed,
 * then refreshes the list.
 */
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
#include "scene/MainCanvas.h"

MIMBREL_REGISTER_COMPONENT(BackgroundSlots)
MIMBREL_LAYOUT_FIELDS(BackgroundSlots, "", {{"backgroundPlus", Node}, {"content", Node}})

void BackgroundSlots::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    backgroundPlus = binder.Find<UIButton>(fields, "backgroundPlus");
    content = binder.FindNode(fields, "content");
}

void BackgroundSlots::Awake() {
    // Refresh picks the parent by the same rule; the two must agree, since the window works on the
    // node that holds the widgets.
    window.Attach(content ? content : GetNode());
    if (backgroundPlus)
        backgroundPlus->onPointerClick = [] {
            if (MainScene* mainScene = MainScene::Instance()) mainScene->CreateNewBackground();
        };
}

void BackgroundSlots::Refresh() {
    const SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    SlotPool::Refresh(slots, window, content ? content : GetNode(), SlotTemplateName,
                      saveData->BackgroundSlots(),
                      [this](BackgroundSlot& slot, const SaveData::Background& record) {
                          // The callbacks hold the widget, not the record, so they act on
                          // whichever record it shows when they run.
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
    const SaveData* saveData = SaveData::Instance();
    MainCanvas* studio = MainCanvas::Studio();
    if (!saveData || !studio || !slot) return;
    const auto records = saveData->BackgroundSlots();
    // With a single record there is no other background to move to.
    if (records.size() < 2) return;
    auto it = std::find_if(records.begin(), records.end(), [slot](const SaveData::Background& r) {
        return r.slotId == slot->saveData.slotId;
    });
    if (it == records.end()) return;
    // Wraps past the end: with slot ids 7, 5, 3 in the list, 3 follows 5 and 7 follows 3.
    if (++it == records.end()) it = records.begin();
    const SaveData::Background next = *it;
    studio->SetBackground(&next);
    // The widget of the next record, if it has one, is marked now; one made later marks itself.
    for (BackgroundSlot* each : slots) {
        if (each->saveData.slotId == next.slotId) OnSlotSelected(each);
    }
}

void BackgroundSlots::LateUpdate() {
    const SaveData* saveData = SaveData::Instance();
    // The row height is measured on the first widget, so an empty pool has to be filled by a call
    // to Refresh from elsewhere.
    if (!saveData || slots.empty()) return;
    if (window.Update(saveData->BackgroundSlots().size(),
                      slots.front()->GetNode()->Rect().Size().y))
        Refresh();
}
