/*
 * Runs the conversation popup in which the player talks with the story's NPC and raises a
 * friendship level. Opening copies the saved friendship into friendshipData, dresses the NPC and
 * speaks the episode's first line; after that Next picks a free line, a paid line or a question
 * about missing clover. A paid line goes through GainExp, and a coroutine then lets the bar catch
 * up. friendshipData holds the level reached, shownLevel the level drawn, which may lag behind.
 * The speaking, mouth and blink coroutines share tableData, the current line.
 */
#include "friendship/Friendship.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "data/AssetLoader.h"
#include "data/FriendshipData.h"
#include "data/GameConst.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "editor_ui/MainMenu.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/Slider.h"
#include "friendship/ExpTable.h"
#include "friendship/FriendshipChapter.h"
#include "friendship/FriendshipProgress.h"
#include "friendship/FriendshipTextBubble.h"
#include "persistence/SaveData.h"
#include "platform/AnalyticsManager.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(Friendship)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Friendship, "",
                      {{"backgroundImage", Node, true},
                       {"friendshipBar", Node},
                       {"npc", Node, true},
                       {"reward", Node, true},
                       {"rewardNextIcon", Node, true},
                       {"rewardPrevIcon", Node, true},
                       {"butterflyEffect", Node, true},
                       {"expSlider", Node, true},
                       {"currentChapter", Node, true},
                       {"friendshipLevel", Node, true},
                       {"friendshipLevelEffect", Node, true},
                       {"gainExpValue", Node, true},
                       {"chapterSelectButton", Node, true},
                       {"closeButton", Node, true},
                       {"textBubble", Node, true}})

namespace {
// Sends an analytics event with one parameter while the analytics service is ready.
void SendEvent(const char* name, const char* parameter, int32_t value) {
    MainScene* mainScene = MainScene::Instance();
    if (AnalyticsManager* analytics = mainScene ? mainScene->AnalyticsManager() : nullptr;
        analytics && analytics->AnalyticsInitialized())
        analytics->SendEvent(name, {{parameter, std::to_string(value)}});
}

// The phrase of `key`.
std::string Phrase(const std::string& key) {
    return engine::Services::Get().localization.GetPhrase(key);
}
}  // namespace

void Friendship::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    backgroundImage = binder.Find<engine::Image>(fields, "backgroundImage");
    friendshipBar = binder.Find<engine::Animator>(fields, "friendshipBar");
    npc = binder.Find<Character>(fields, "npc");
    reward = binder.FindNode(fields, "reward");
    rewardNextIcon = binder.Find<engine::Image>(fields, "rewardNextIcon");
    rewardPrevIcon = binder.Find<engine::Image>(fields, "rewardPrevIcon");
    butterflyEffect = binder.FindNode(fields, "butterflyEffect");
    expSlider = binder.Find<engine::Slider>(fields, "expSlider");
    currentChapter = binder.Find<engine::Text>(fields, "currentChapter");
    friendshipLevel = binder.Find<engine::Text>(fields, "friendshipLevel");
    friendshipLevelEffect = binder.Find<engine::Text>(fields, "friendshipLevelEffect");
    gainExpValue = binder.Find<engine::Text>(fields, "gainExpValue");
    chapterSelectButton = binder.Find<UIButton>(fields, "chapterSelectButton");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    textBubble = binder.Find<FriendshipTextBubble>(fields, "textBubble");
}

void Friendship::Awake() {
    Popup<Friendship>::Awake();
    storyAsked = ShellEvents::StoryAsked.Subscribe([this](const Signal&) { Open(); });
}

void Friendship::InitializeSelf() {
    // The bubble's callback is what moves the conversation on: it runs Next, which chooses the
    // following line.
    if (textBubble) textBubble->Initialize([this] { Next(); });
    if (chapterSelectButton)
        chapterSelectButton->onPointerClick = [this] { OnClickChapterSelect(); };
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    // The label stays hidden until FlashGain activates it for the first gain.
    if (gainExpValue) gainExpValue->GetNode()->SetActive(false);
}

std::string Friendship::LevelText(int32_t level) {
    // Levels above MaxLevel (2 episodes of 6 levels, so 13 and up) get a phrase of their own
    // without a number.
    if (level > ExpTable::MaxLevel) return Phrase(MaxLevelKey);
    std::string text = Phrase(LevelKey);
    // Only the first "{0}" is replaced, and 3 is its length. A phrase without the placeholder is
    // returned unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(level));
    return text;
}

std::string Friendship::RewardIconName(const std::string& prefix, int32_t level) {
    char suffix[16];
    // The level is padded to two digits: level 3 gives the ending "_c03", level 12 gives "_c12".
    std::snprintf(suffix, sizeof suffix, "_c%02d", level);
    return prefix + suffix;
}

void Friendship::OnOpened() {
    Popup<Friendship>::OnOpened();
    if (backgroundImage)
        backgroundImage->SetSprite(AssetLoader::GetBackgroundImageSprite(BackgroundName));
    // SetNpc has to come before NpcTalk. Its Refresh sets CurrentEpisodeIndex, from which the
    // first line is chosen, and its ResetAllParts would otherwise undo the face that NpcTalk puts
    // on.
    SetNpc();
    NpcTalk(FriendshipProgress::FirstLineOfEpisode(CurrentEpisodeIndex));
    FadeMusic(0, 1);
}

// Stops everything that could go on changing the NPC or the bar, then drops the handles. An empty
// gainRoutine lets GainExp start a new bar coroutine after the popup is opened again, instead of
// taking the stopped one for a running one.
void Friendship::OnClosed() {
    Popup<Friendship>::OnClosed();
    StopAllCoroutines();
    if (textBubble) textBubble->StopAllCoroutines();
    eyeBlink.reset();
    gainRoutine.reset();
    speakRoutine.reset();
    mouthRoutine.reset();
    FadeMusic(1, 0);
}

// The arguments are the volumes to end at: opening passes 0 and 1, closing 1 and 0. With the sound
// option off neither source is touched.
void Friendship::FadeMusic(float mainVolume, float subVolume) {
    const SaveData* saveData = SaveData::Instance();
    MainScene* mainScene = MainScene::Instance();
    if (!saveData || !saveData->option.sound || !mainScene) return;
    for (const auto& fade :
         {std::pair{mainScene->bgmMain, mainVolume}, std::pair{mainScene->bgmSub, subVolume}}) {
        engine::AudioSource* source = fade.first;
        if (!source) continue;
        // Opening and closing in quick succession would leave two tweens pulling one source in
        // opposite directions. The older one is ended here, and the new one starts from whatever
        // volume the source has reached.
        engine::TweenManager::Kill(source);
        engine::Tween::To([source] { return source->Volume(); },
                          [source](float v) { source->SetVolume(v); }, fade.second,
                          MusicFadeSeconds)
            .SetTarget(source)
            .SetId(source);
    }
}

void Friendship::SetNpc() {
    npcId = StoryNpcId;
    const NpcData* npcData = NpcData::Find(npcId);
    if (!npcData) engine::Log::Warning("Friendship: no NPC " + std::to_string(npcId));
    // Refresh reads the save by npcId, so the id is set before it; the reward check below in turn
    // needs the level that Refresh loads.
    Refresh();
    // The reward is hidden at the maximum level, where nothing is left to earn.
    if (reward) reward->SetActive(friendshipData.level <= ExpTable::MaxLevel);
    if (npc) {
        // The outfit is put on from a clean slate. A part id that PartsData does not know is
        // skipped, and the other parts are still worn.
        npc->ResetAllParts();
        for (const auto& [partType, partId] : Outfit)
            if (const PartsData* part = PartsData::Find(partId))
                npc->ChangePartsItem(partType, *part, 0);
        if (const PartsData* outer = PartsData::Find(OuterPartId))
            npc->ChangePartsItem(PartType::Outer, *outer, OuterColorVariationId);
        if (npcData) {
            // The table's colour codes get their "#" here. A code that cannot be parsed leaves its
            // colour alone, and the hair changes only when both of its colours are valid.
            const auto body = engine::Color::FromHtml("#" + npcData->BodyColor);
            const auto hairMain = engine::Color::FromHtml("#" + npcData->HairMainColor);
            const auto hairSub = engine::Color::FromHtml("#" + npcData->HairSubColor);
            if (body) npc->ChangeBodyColor(*body);
            if (hairMain && hairSub) npc->ChangeHairColor(*hairMain, *hairSub);
        }
    }
    if (textBubble && npcData) textBubble->SayHello(*npcData);
    // A blink loop never ends by itself, so an earlier one is stopped before the next starts;
    // otherwise two would open and close the eyes independently.
    if (eyeBlink) StopCoroutine(eyeBlink);
    eyeBlink = StartCoroutine(NpcEyeBlink(npcData ? npcData->CloseEyeId : 0));
    const SaveData* saveData = SaveData::Instance();
    MainScene* mainScene = MainScene::Instance();
    if (saveData && saveData->option.sound && mainScene && mainScene->bgmSub) {
        if (auto clip = AssetLoader::GetSound(MusicName)) {
            // The clip is replaced only when it differs, so a source already playing this music
            // carries on without a restart.
            if (mainScene->bgmSub->Clip() != clip) {
                mainScene->bgmSub->Stop();
                mainScene->bgmSub->SetClip(clip);
            }
            // It starts silent and fades in as the main music fades out.
            if (!mainScene->bgmSub->IsPlaying()) {
                mainScene->bgmSub->SetVolume(0);
                mainScene->bgmSub->Play();
            }
        }
    }
}

// Fill of the bar from 0 to 1, with experience counted from the start of the current level: 135 at
// level 2 gives 135 / 270 = 0.5. The maximum level has to return early, because the repeating
// table would still give it a requirement.
float Friendship::BarValue() const {
    if (friendshipData.level > ExpTable::MaxLevel) return 1;
    return static_cast<float>(friendshipData.exp) /
           static_cast<float>(ExpTable::GetRequiredExp(friendshipData.level));
}

void Friendship::Refresh() {
    // Without a save the previous copy stays in use.
    if (const SaveData* saveData = SaveData::Instance())
        friendshipData = saveData->GetNpcFriendshipData(npcId);
    // Drawing the reached level directly leaves CoGainExp no level-up to play, so a call in the
    // middle of its climb would cut the animation short.
    shownLevel = friendshipData.level;
    const int32_t level = friendshipData.level;
    if (friendshipLevel) friendshipLevel->SetText(LevelText(level));
    if (friendshipLevelEffect) friendshipLevelEffect->SetText(LevelText(level));
    if (expSlider) expSlider->SetValueWithoutNotify(BarValue());
    if (friendshipBar) friendshipBar->SetBool("IsMaxLevel", level > ExpTable::MaxLevel);
    const NpcData* npcData = NpcData::Find(npcId);
    // At the maximum level there is no next reward, and the icon keeps its last picture.
    if (level <= ExpTable::MaxLevel && rewardNextIcon && npcData)
        rewardNextIcon->SetSprite(
            AssetLoader::GetItemIconSprite(RewardIconName(npcData->RewardIconNamePrefix, level)));
    SetEpisode(FriendshipProgress::OpenEpisodeOfLevel(level));
}

// Makes an episode the current one without touching the saved level. The label counts from one, so
// index 1 reads "1-2", and that is also the one episode with the butterfly.
void Friendship::SetEpisode(int32_t episodeIndex) {
    CurrentEpisodeIndex = episodeIndex;
    if (currentChapter) currentChapter->SetText("1-" + std::to_string(episodeIndex + 1));
    if (!butterflyEffect) return;
    engine::TweenManager::Kill(butterflyEffect);
    // The scale tween may have been stopped partway through its swing, so the full size is
    // restored before a new loop starts from it.
    butterflyEffect->Rect().SetLocalScale({1, 1});
    const bool shown = episodeIndex == 1;
    butterflyEffect->SetActive(shown);
    if (!shown) return;
    engine::Tween::ScaleX(butterflyEffect, ButterflyScaleX, ButterflyScaleSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(butterflyEffect, engine::LinkBehavior::PauseOnDisableRestartOnEnable);
    engine::Tween::MoveAnchoredY(butterflyEffect, ButterflyRise, ButterflyRiseSeconds)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(butterflyEffect, engine::LinkBehavior::PauseOnDisableRestartOnEnable);
}

void Friendship::OnClickChapterSelect() {
    if (FriendshipChapter* chapter = FriendshipChapter::Instance()) chapter->Open();
}

// Chooses by the copied friendship, the current episode and the clover balance. Without a save
// nothing happens.
void Friendship::Next() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    const FriendshipProgress::NextChoice choice = FriendshipProgress::ChooseNext(
        friendshipData, CurrentEpisodeIndex, saveData->Clover.Value());
    switch (choice.kind) {
        case FriendshipProgress::NextKind::FreeLine:
            NpcTalk(choice.lineId);
            return;
        case FriendshipProgress::NextKind::NotEnoughClover:
            if (MessageBoxYesNo* box = MessageBoxYesNo::Instance())
                box->Open(
                    Phrase(NotEnoughCloverKey),
                    [this] {
                        // The popup closes before the random box is asked for. Declining has no
                        // callback, so the conversation stays where it was.
                        Close();
                        ShellEvents::RandomBoxAsked.Publish({});
                    },
                    nullptr);
            return;
        case FriendshipProgress::NextKind::PaidLine:
            // NpcTalk only starts the coroutine that types the line, so the payment and the bar's
            // climb go on while the NPC is speaking.
            NpcTalk(choice.lineId);
            GainExp();
            return;
    }
}

// Pays for one line and starts its effects. It returns false, with nothing paid, when there is no
// save or the maximum level is already reached. shownLevel is left alone here, since CoGainExp
// raises it step by step.
bool Friendship::GainExp() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData || friendshipData.level > ExpTable::MaxLevel) return false;
    const FriendshipProgress::Gain gain = FriendshipProgress::PayLine(*saveData, friendshipData);
    if (textBubble) textBubble->ConsumeClover();
    SendEvent("friendship_gain_exp", "curr_level", gain.levelBefore);
    // One payment may reach several levels, and each gets its own event.
    for (int32_t level : gain.reachedLevels) SendEvent("friendship_level_up", "next_level", level);
    if (!gain.reachedLevels.empty())
        for (MainMenu* mainMenu : engine::World::Instance().FindObjectsOfType<MainMenu>(true))
            mainMenu->Refresh();
    FlashGain();
    // One bar coroutine is enough. It compares shownLevel and the bar with friendshipData on every
    // pass, so a gain made during the climb simply extends it; a second coroutine would double the
    // speed.
    if (!gainRoutine || gainRoutine->Finished()) gainRoutine = StartCoroutine(CoGainExp());
    return true;
}

void Friendship::FlashGain() {
    if (!gainExpValue) return;
    // A quick second gain restarts the flash: the running sequence is ended and the alpha goes
    // back to 0 before the new fade in.
    engine::TweenManager::Kill(gainExpValue);
    gainExpValue->GetNode()->SetActive(true);
    gainExpValue->SetText("+" + std::to_string(GameConst::FriendshipExpPerNpcTalk));
    engine::Color hidden = gainExpValue->GetColor();
    hidden.a = 0;
    gainExpValue->SetColor(hidden);
    engine::Sequence flash = engine::Tween::MakeSequence();
    flash.Append(engine::Tween::Fade(gainExpValue, 1, GainFadeSeconds));
    flash.AppendInterval(GainHoldSeconds);
    flash.Append(engine::Tween::Fade(gainExpValue, 0, GainFadeSeconds));
    // With the label as its target, the whole sequence can be found by the Kill at the start of
    // the next flash.
    flash.SetTarget(gainExpValue);
}

// Moves the bar by BarStep per frame until it matches friendshipData. Going from level 1 to level
// 2 with 27 experience, it fills to 1, drops to 0, plays LevelUp and climbs again to 27 / 270 =
// 0.1.
engine::Routine Friendship::CoGainExp() {
    while (expSlider) {
        // While a level is still to be shown, the bar must run to its end even if it already
        // stands above BarValue, which belongs to the new level.
        const bool levelPending = shownLevel < friendshipData.level;
        if (!levelPending && (shownLevel > ExpTable::MaxLevel || expSlider->Value() >= BarValue()))
            break;
        co_await engine::WaitForEndOfFrame{};
        expSlider->SetValueWithoutNotify(std::min(1.0f, expSlider->Value() + BarStep));
        // The half step of tolerance absorbs the rounding error that builds up when BarStep is
        // added many times.
        if (levelPending && expSlider->Value() >= 1.0f - BarStep / 2) {
            expSlider->SetValueWithoutNotify(0);
            // LevelUp reads shownLevel as the new level, so it is raised first.
            ++shownLevel;
            LevelUp();
        }
    }
    // The last step can overshoot by part of a BarStep, so the exact value is set at the end.
    if (expSlider) expSlider->SetValueWithoutNotify(BarValue());
    // Done after the climb, because Refresh would cut it short. Reaching level 7 from the first
    // episode gives index 1 against a current 0, which calls for a redraw.
    if (ExpTable::EpisodeOfLevel(friendshipData.level) != CurrentEpisodeIndex) Refresh();
}

// Shows the step to shownLevel, not to friendshipData.level, so several levels gained at once
// appear one after another. For shownLevel 4 the previous icon ends in "_c03" and the next in
// "_c04"; at the maximum the next icon stays as it is.
void Friendship::LevelUp() {
    const NpcData* npcData = NpcData::Find(npcId);
    const std::string prefix = npcData ? npcData->RewardIconNamePrefix : "";
    if (rewardPrevIcon)
        rewardPrevIcon->SetSprite(
            AssetLoader::GetItemIconSprite(RewardIconName(prefix, shownLevel - 1)));
    const bool isMax = shownLevel > ExpTable::MaxLevel;
    if (friendshipLevel) friendshipLevel->SetText(LevelText(shownLevel));
    if (friendshipLevelEffect) friendshipLevelEffect->SetText(LevelText(shownLevel));
    if (!isMax && rewardNextIcon)
        rewardNextIcon->SetSprite(
            AssetLoader::GetItemIconSprite(RewardIconName(prefix, shownLevel)));
    if (friendshipBar) {
        friendshipBar->SetBool("IsMaxLevel", isMax);
        // The trigger comes last, so the animation starts with the new texts and icons in place.
        friendshipBar->SetTrigger("LevelUp");
    }
}

// The slot is reset before the part is looked up, so an unknown id leaves it reset and not with
// the part of the line before.
void Friendship::Wear(PartType partType, int32_t partId) {
    if (!npc) return;
    npc->ResetPartsItem(partType);
    if (const PartsData* part = PartsData::Find(partId)) npc->ChangePartsItem(partType, *part, 0);
}

void Friendship::NpcTalk(int32_t friendshipTypeId) {
    // An unknown id leaves tableData null, and coroutines started for an earlier line may still be
    // running. That is why they test it before each use.
    tableData = FriendshipData::Find(friendshipTypeId);
    if (!tableData) {
        engine::Log::Warning("Friendship: no line " + std::to_string(friendshipTypeId));
        return;
    }
    if (npc) {
        npc->ResetPartsItem(PartType::Brow);
        npc->ResetPartsItem(PartType::Eye);
        npc->ResetPartsItem(PartType::Mouth);
    }
    Wear(PartType::Brow, tableData->BrowTypeId);
    Wear(PartType::Eye, tableData->EyeTypeId);
    Wear(PartType::Mouth, tableData->MouthTypeId1);
    // A stopped NpcSpeak never reaches its own code that ends the mouth loop, so both routines
    // have to be stopped here.
    if (speakRoutine) StopCoroutine(speakRoutine);
    if (mouthRoutine) StopCoroutine(mouthRoutine);
    speakRoutine = StartCoroutine(NpcSpeak());
}

// Keeps the mouth moving for as long as the bubble types: the loop starts first, the typing is
// awaited, then the loop is ended.
engine::Routine Friendship::NpcSpeak() {
    mouthRoutine = StartCoroutine(NpcMouthOpen());
    const FriendshipData* line = tableData;
    if (textBubble && line) co_await textBubble->TypingTextLine(Phrase(line->TextLocaleKey));
    if (mouthRoutine) StopCoroutine(mouthRoutine);
    mouthRoutine.reset();
    // The loop can be stopped while the second mouth is on, so the line's resting mouth is put
    // back.
    if (tableData) Wear(PartType::Mouth, tableData->MouthTypeId1);
}

// Swaps the line's two mouths at random intervals and never returns; NpcSpeak, NpcTalk or closing
// the popup has to stop it.
engine::Routine Friendship::NpcMouthOpen() {
    for (;;) {
        if (tableData) Wear(PartType::Mouth, tableData->MouthTypeId2);
        co_await engine::WaitForSeconds{engine::Random::Range(MouthMinSeconds, MouthMaxSeconds)};
        if (tableData) Wear(PartType::Mouth, tableData->MouthTypeId1);
        co_await engine::WaitForSeconds{engine::Random::Range(MouthMinSeconds, MouthMaxSeconds)};
    }
}

// Runs from SetNpc until the popup closes, across all lines spoken meanwhile, and only lines with
// IsEyeBlink set have their eyes closed.
engine::Routine Friendship::NpcEyeBlink(int32_t closeEyeId) {
    for (;;) {
        co_await engine::WaitForSeconds{
            engine::Random::Range(BlinkPauseMinSeconds, BlinkPauseMaxSeconds)};
        if (tableData && tableData->IsEyeBlink) Wear(PartType::Eye, closeEyeId);
        co_await engine::WaitForSeconds{engine::Random::Range(BlinkMinSeconds, BlinkMaxSeconds)};
        // The line may have changed while the eyes were shut, so flag and eye are read again. If
        // the new line does not blink, NpcTalk has already put its eyes on.
        if (tableData && tableData->IsEyeBlink) Wear(PartType::Eye, tableData->EyeTypeId);
    }
}
