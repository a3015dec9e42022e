/*
 * Runs the first-run tutorial while the saved option asks for it. Start gives the studio a
 * background and sets the arrow swinging; the first press reported through NotifyButtonPressed
 * hides the node, stores the samples and clears the option, so the next start goes straight to the
 * hidden state.
 */
#include "editor_ui/Tutorial.h"

#include <array>

#include "app/MainScene.h"
#include "character/SampleCharacter.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "persistence/SaveData.h"
#include "persistence/SaveEvents.h"
#include "scene/MainCanvas.h"

MIMBREL_REGISTER_COMPONENT(Tutorial)
MIMBREL_LAYOUT_FIELDS(Tutorial, "", {{"arrow", Node}})

namespace {

// One placed object of the sample background.
struct SampleEntity {
    int32_t typeId;
    float x;
    float y;
    float scale;
};

// The sample background's objects, in order.
constexpr std::array<SampleEntity, 11> SampleEntities = {{
    {200006702, 601, -57, 1},
    {200006600, -307, -117, 1},
    {200006900, -246, 33, 1},
    {200003400, -217, 472, 0.9f},
    {200004200, -560, 385, 0.85f},
    {200004200, 207, 385, 0.85f},
    {200005100, -681, -2, 1.05f},
    {200007300, -356, 100, 0.65f},
    {200007500, 754, 317, 0.75f},
    {200006400, 325, 23, 1},
    {200006100, 31, -106, 1},
}};

}  // namespace

void Tutorial::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    arrow = binder.Find<engine::Image>(fields, "arrow");
}

void Tutorial::Awake() {
    instance = this;
}

void Tutorial::Start() {
    Initialize();
}

void Tutorial::OnDestroy() {
    if (engine::Image* image = arrow.Get()) engine::TweenManager::Kill(image->GetNode());
    // Clears the shared handle only if it still points here, so a newer tutorial that has taken it
    // over stays reachable.
    if (instance.Get() == this) instance = nullptr;
}

void Tutorial::Initialize() {
    const SaveData* saveData = SaveData::Instance();
    if (!saveData || !saveData->option.tutorial) {
        // Being inactive also makes OnButtonPressed return at once, so a finished tutorial stores
        // no samples.
        GetNode()->SetActive(false);
        return;
    }
    CreateBackground();
    if (engine::Image* image = arrow.Get())
        engine::Tween::MoveAnchoredX(image->GetNode(), ArrowTargetX, ArrowSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void Tutorial::OnButtonPressed() {
    // The instance stays reachable after it hides, so this check keeps later presses from storing
    // the samples again.
    if (!GetNode()->ActiveSelf()) return;
    GetNode()->SetActive(false);
    // The hidden arrow moves no more: its endless tween would keep the frames coming.
    if (engine::Image* image = arrow.Get()) engine::TweenManager::Kill(image->GetNode());
    SaveTutorialCharacter();
    SaveTutorialBackground();
    // The option is cleared and saved last, after both samples have been stored.
    if (SaveData* saveData = SaveData::Instance()) {
        saveData->option.tutorial = false;
        saveData->SaveOptions();
    }
}

void Tutorial::NotifyButtonPressed() {
    if (Tutorial* tutorial = Instance()) tutorial->OnButtonPressed();
}

void Tutorial::CreateBackground() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    // A background already saved is reused, so a tutorial that starts again before any press adds
    // no second one.
    if (saveData->IsBackgroundSlotsEmpty()) {
        SaveData::Background record;
        record.backgroundImageId = FirstBackgroundImageId;
        saveData->SaveBackgroundSlot(record);
    }
    auto slots = saveData->BackgroundSlots();
    if (slots.begin() == slots.end()) return;
    // SetBackground gets a pointer to this local copy, which lasts until the method returns.
    const SaveData::Background first = *slots.begin();
    if (MainCanvas* studio = MainCanvas::Studio()) studio->SetBackground(&first);
}

void Tutorial::SaveTutorialCharacter() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    SaveData::Character record = SampleCharacter::Record();
    record.slotId = 0;
    // The id published comes from the record that the save returns, not from the one passed in
    // with slot 0.
    const SaveData::Character saved = saveData->SaveCharacterSlot(record);
    SaveEvents::SlotListChanged.Publish({SlotKind::Character, saved.slotId});
}

void Tutorial::SaveTutorialBackground() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    SaveData::Background record;
    record.backgroundImageId = SampleBackgroundImageId;
    for (const SampleEntity& sample : SampleEntities) {
        SaveData::Entity entity;
        entity.typeId = sample.typeId;
        entity.positionX = sample.x;
        entity.positionY = sample.y;
        // One factor serves both axes, so the samples keep their proportions: 0.9 gives scaleX and
        // scaleY of 0.9.
        entity.scaleX = entity.scaleY = sample.scale;
        entity.color = SerializableColor(engine::Color{1, 1, 1, 1});
        record.entities.push_back(entity);
    }
    saveData->SaveBackgroundSlot(record);
}
