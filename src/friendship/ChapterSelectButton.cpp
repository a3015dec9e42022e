/*
 * Draws one entry of the episode selector in one of three exclusive states and passes a tap on it
 * to the story. Initialize has to run before Refresh, because Refresh compares the stored episode
 * index with the highest episode open at the saved level and with the story's current one. Refresh
 * can be repeated whenever the level or the current episode changes. The cursor's tween carries
 * this component as its id, which is how both Refresh and OnDestroy end it.
 */
#include "friendship/ChapterSelectButton.h"

#include <string>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "friendship/Friendship.h"
#include "friendship/FriendshipProgress.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(ChapterSelectButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ChapterSelectButton, "",
                      {{"selected", Node, true},
                       {"closed", Node, true},
                       {"selectedCursor", Node, true},
                       {"chapter", Node, true},
                       {"opened", Node, true}})

void ChapterSelectButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    selected = binder.FindNode(fields, "selected");
    closed = binder.FindNode(fields, "closed");
    selectedCursor = binder.FindNode(fields, "selectedCursor");
    chapter = binder.Find<engine::Text>(fields, "chapter");
    opened = binder.Find<UIButton>(fields, "opened");
}

void ChapterSelectButton::OnDestroy() {
    engine::TweenManager::Kill(this);
}

// Both indices count from zero and the label from one, so chapter 0 with episode 2 reads "1-3".
void ChapterSelectButton::Initialize(int32_t chapterIndex, int32_t episode) {
    episodeIndex = episode;
    if (opened) opened->onPointerClick = [this] { OnClickOpened(); };
    if (chapter)
        chapter->SetText(std::to_string(chapterIndex + 1) + "-" + std::to_string(episode + 1));
}

void ChapterSelectButton::Refresh() {
    const SaveData* saveData = SaveData::Instance();
    const int32_t level =
        saveData ? saveData->GetNpcFriendshipData(Friendship::StoryNpcId).level : 1;
    // Ending the old loop first keeps repeated calls from stacking tweens on the cursor. A stopped
    // loop can leave it anywhere in its swing, hence the return to CursorRest.
    engine::TweenManager::Kill(this);
    if (selectedCursor) selectedCursor->Rect().SetAnchoredPosition(CursorRest);
    const int32_t open = FriendshipProgress::OpenEpisodeOfLevel(level);
    const Friendship* story = Friendship::Instance();
    const bool locked = episodeIndex > open;
    // Without a story no episode counts as current, so an unlocked one shows its opened button.
    const bool current = !locked && story && story->CurrentEpisodeIndex == episodeIndex;
    if (closed) closed->SetActive(locked);
    if (selected) selected->SetActive(current);
    if (opened) opened->GetNode()->SetActive(!locked && !current);
    if (locked && chapter) chapter->SetColor(LockedColor);
    if (current && selectedCursor)
        engine::Tween::MoveAnchoredY(selectedCursor, CursorBobTo, CursorBobSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(this);
}

void ChapterSelectButton::OnClickOpened() {
    // The story switches first; the onSelected callback runs even when there is no story.
    if (Friendship* story = Friendship::Instance()) story->OnSelectedEpisode(episodeIndex);
    if (onSelected) onSelected(episodeIndex);
}
