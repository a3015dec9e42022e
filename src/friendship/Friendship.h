#pragma once

#include <cstdint>
#include <string>

#include "app/Popup.h"
#include "core/Subscription.h"
#include "data/PartType.h"
#include "engine/scene/Routine.h"
#include "persistence/SaveDataNpcFriendship.h"

class Character;
class FriendshipData;
class FriendshipTextBubble;
class UIButton;

namespace engine {
class Animator;
class Image;
class LayoutBinder;
class Node;
class Slider;
class Text;
}  // namespace engine

// The friendship story: the NPC in the garden, who says one more line at each tap on the talk
// bubble. Below the current episode's top level a line costs clovers and earns experience; a
// full bar raises the level and pays one colour variation of the NPC's reward part. Two
// episodes of six levels are open; the episode selector replays earlier ones for free.
//
// Layout fields (node names): "backgroundImage" (an image), "friendshipBar" (an animator with
// "IsMaxLevel" and "LevelUp"), "npc" (a Character), "reward" (the reward group),
// "rewardNextIcon", "rewardPrevIcon" (images), "butterflyEffect" (a node), "expSlider" (a
// slider), "currentChapter", "friendshipLevel", "friendshipLevelEffect", "gainExpValue" (texts),
// "chapterSelectButton", "closeButton" (UIButtons), "textBubble" (a FriendshipTextBubble).
class Friendship : public Popup<Friendship> {
  public:
    // The garden picture behind the NPC, and the music of the story.
    static constexpr const char* BackgroundName = "bg_065";
    static constexpr const char* MusicName = "Yours";
    // Seconds of the music cross-fade on opening and closing.
    static constexpr float MusicFadeSeconds = 0.5f;
    // Phrase keys of the level text ("{0}" stands for the level) and of the maximum.
    static constexpr const char* LevelKey = "Text/FriendshipLevel";
    static constexpr const char* MaxLevelKey = "Text/FriendshipLevelMax";
    // Phrase key of the question asked when clovers are short.
    static constexpr const char* NotEnoughCloverKey = "Text/NotEnoughClover";
    // The NPC of the story.
    static constexpr int32_t StoryNpcId = 1;
    // What the bar grows by per frame while it fills.
    static constexpr float BarStep = 0.01f;
    // The flash of the gain: fade in, hold, fade out (seconds).
    static constexpr float GainFadeSeconds = 0.1f;
    static constexpr float GainHoldSeconds = 0.3f;
    // The butterfly of the second episode: its horizontal scale and rise, back and forth.
    static constexpr float ButterflyScaleX = 0.2f;
    static constexpr float ButterflyScaleSeconds = 0.3f;
    static constexpr float ButterflyRise = 10;
    static constexpr float ButterflyRiseSeconds = 0.5f;
    // Random waits of the face: the mouth while typing, the pause between blinks, a blink.
    static constexpr float MouthMinSeconds = 0.1f;
    static constexpr float MouthMaxSeconds = 0.2f;
    static constexpr float BlinkPauseMinSeconds = 3;
    static constexpr float BlinkPauseMaxSeconds = 4;
    static constexpr float BlinkMinSeconds = 0.1f;
    static constexpr float BlinkMaxSeconds = 0.15f;
    // The fixed outfit of the NPC, put on in this order, with colour variation 0.
    static constexpr struct {
        PartType partType;
        int32_t partId;
    } Outfit[] = {{PartType::Accessory, 1200136},  {PartType::Back, 11300130},
                  {PartType::Bottom, 10900050},    {PartType::Deco, 400010},
                  {PartType::HairFront, 30500040}, {PartType::Hat, 11000050},
                  {PartType::Shoe, 1100400}};
    // The coat, put on last in this colour variation.
    static constexpr int32_t OuterPartId = 800580;
    static constexpr int32_t OuterColorVariationId = 1400800580;

    const char* TypeName() const override { return "Friendship"; }

    // The episode whose lines are played.
    int32_t CurrentEpisodeIndex = 0;
    engine::Image* backgroundImage = nullptr;
    engine::Animator* friendshipBar = nullptr;
    Character* npc = nullptr;
    engine::Node* reward = nullptr;
    engine::Image* rewardNextIcon = nullptr;
    engine::Image* rewardPrevIcon = nullptr;
    engine::Node* butterflyEffect = nullptr;
    engine::Slider* expSlider = nullptr;
    engine::Text* currentChapter = nullptr;
    engine::Text* friendshipLevel = nullptr;
    engine::Text* friendshipLevelEffect = nullptr;
    engine::Text* gainExpValue = nullptr;
    UIButton* chapterSelectButton = nullptr;
    UIButton* closeButton = nullptr;
    // The NPC's blinking routine while the popup is open.
    engine::RoutineRef eyeBlink;
    // The line being said.
    const FriendshipData* tableData = nullptr;
    FriendshipTextBubble* textBubble = nullptr;
    // The working copy of the saved friendship.
    SaveDataNpcFriendship friendshipData;
    // The NPC shown.
    int32_t npcId = StoryNpcId;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Popup wake, then opens on the shell's story question.
    void Awake() override;
    // Wires the bubble and the buttons.
    void InitializeSelf() override;
    // The garden, the NPC and the episode's first line (free); the story music fades in.
    void OnOpened() override;
    // Ends the popup's routines; the main music fades back in.
    void OnClosed() override;

    // Dresses the NPC, shows its name and level and starts its blinking and the story music.
    void SetNpc();
    // Reads the saved friendship again and shows its level, bar, next reward and episode.
    void Refresh();
    // Plays episode `episodeIndex`: its label, and the butterfly in the second episode.
    void SetEpisode(int32_t episodeIndex);
    // The episode selector's choice.
    void OnSelectedEpisode(int32_t episodeIndex) { SetEpisode(episodeIndex); }
    // Opens the episode selector.
    void OnClickChapterSelect();
    // The talk bubble's next: a free line, the clover question, or a paid line with its gain.
    void Next();
    // Pays one line: clovers, experience, levels, rewards and the line pool are saved together
    // in one flush, then the bar fills. False at the maximum level (nothing happens).
    bool GainExp();
    // Shows the level the bar just reached: level texts, reward icons and the bar animation.
    void LevelUp();

    // Puts line `friendshipTypeId` on the NPC's face and types it.
    void NpcTalk(int32_t friendshipTypeId);

    // "Level " and the level, or "Level MAX" above the last level that earns.
    static std::string LevelText(int32_t level);
    // The reward icon name of a level: the NPC's prefix and "_c" with two digits.
    static std::string RewardIconName(const std::string& prefix, int32_t level);

  private:
    // Types the line and flaps the mouth meanwhile, then closes the mouth.
    engine::Routine NpcSpeak();
    // Opens and closes the mouth at random intervals until stopped.
    engine::Routine NpcMouthOpen();
    // Shuts the eyes now and then, while the current line allows.
    engine::Routine NpcEyeBlink(int32_t closeEyeId);
    // Fills the bar towards the saved experience, showing each level reached on the way.
    engine::Routine CoGainExp();
    // Takes off a face part and puts on part `partId` (nothing when the table lacks it).
    void Wear(PartType partType, int32_t partId);
    // The bar's value for the saved level and experience.
    float BarValue() const;
    // Fades the main music and the story music to these volumes (sound option on).
    void FadeMusic(float mainVolume, float subVolume);
    // Flashes the "+" gain above the bar, in its own colour.
    void FlashGain();

    // The level the bar shows while it fills.
    int32_t shownLevel = 1;
    engine::RoutineRef gainRoutine;
    engine::RoutineRef speakRoutine;
    engine::RoutineRef mouthRoutine;
    // Opens the popup when the story is asked for.
    Subscription storyAsked;
};
