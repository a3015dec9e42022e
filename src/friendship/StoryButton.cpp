/*
 * Shows a new mark on the story button until the current story version has been viewed. Start
 * compares the version stored in the options with StoryVersion, sets the mark and may adjust the
 * saved friendship; a click stores the version and hides the mark.
 */
#include "friendship/StoryButton.h"

#include "data/GameConst.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "friendship/Friendship.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(StoryButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(StoryButton, "", {{"newMark", Node, true}})

void StoryButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    newMark = binder.Find<engine::Image>(fields, "newMark");
}

void StoryButton::DataMigration() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    SaveDataNpcFriendship record = saveData->GetNpcFriendshipData(Friendship::StoryNpcId);
    // Records still within the first episode's levels keep their pool. Above them it is emptied,
    // so the next paid line draws from a freshly filled one.
    if (record.level <= GameConst::MaxLevelPerEpisode) return;
    record.remainTextIds.clear();
    saveData->SaveNpcFriendship(record);
}

void StoryButton::Start() {
    const SaveData* saveData = SaveData::Instance();
    const bool viewed = saveData && saveData->option.viewedStoryVersion >= StoryVersion;
    // Runs again at each Start until a click has stored the current version.
    if (saveData && saveData->option.viewedStoryVersion != StoryVersion) DataMigration();
    if (newMark) newMark->GetNode()->SetActive(!viewed);
}

void StoryButton::OnPointerClick(engine::PointerEventData& eventData) {
    ColorTintButton::OnPointerClick(eventData);
    SaveData* saveData = SaveData::Instance();
    // Only the bookkeeping is skipped for a viewed version; the base class has already handled the
    // click.
    if (!saveData || saveData->option.viewedStoryVersion >= StoryVersion) return;
    saveData->option.viewedStoryVersion = StoryVersion;
    saveData->SaveOptions();
    if (newMark) newMark->GetNode()->SetActive(false);
}
