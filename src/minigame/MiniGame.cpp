/*
 * Runs a timing game as a small state machine: a countdown, lanes played in turn, and a paused
 * phase for a question or the end. Opening the popup starts a game; Update waits for the
 * countdown, starts the first wave and then polls the current lane, which completes by a tap or by
 * its handle running out. The lane's result costs a life or adds to the score, and play goes on to
 * the next lane or wave until no life is left and the result popup takes the score and prizes.
 * Frames, taps and questions all go by the same phase.
 */
#include "minigame/MiniGame.h"

#include <string>

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "data/AssetLoader.h"
#include "data/GameConst.h"
#include "engine/audio/AudioSource.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"
#include "engine/tween/LoopType.h"
#include "minigame/MiniGameReadyGo.h"
#include "minigame/MiniGameResult.h"
#include "minigame/MiniGameSlider.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MiniGame)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MiniGame, "",
                      {{"touchEffect", Node, true},
                       {"readyGo", Node, true},
                       {"slides", Nodes},
                       {"characterImage", Node, true},
                       {"scoreText", Node, true},
                       {"lifeText", Node, true},
                       {"prizeCookieText", Node, true},
                       {"prizeCloverText", Node, true},
                       {"waveText", Node, true},
                       {"exitButton", Node, true},
                       {"retryButton", Node, true},
                       {"touchButton", Node, true}})

namespace {

// Shows `value` in `text` when there is one.
void ShowNumber(engine::Text* text, int32_t value) {
    if (text) text->SetText(std::to_string(value));
}

// True when the "sound" option is on.
bool SoundOn() {
    // Missing save data counts as sound off; the callers then leave the music alone.
    const SaveData* saveData = SaveData::Instance();
    return saveData && saveData->option.sound;
}

}  // namespace

void MiniGame::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    touchEffect = binder.Find<engine::Image>(fields, "touchEffect");
    readyGo = binder.Find<MiniGameReadyGo>(fields, "readyGo");
    // The order found here is the play order: currentSliderIndex walks the list from the front.
    slides = binder.FindAll<MiniGameSlider>(fields, "slides");
    characterImage = binder.FindNode(fields, "characterImage");
    scoreText = binder.Find<engine::Text>(fields, "scoreText");
    lifeText = binder.Find<engine::Text>(fields, "lifeText");
    prizeCookieText = binder.Find<engine::Text>(fields, "prizeCookieText");
    prizeCloverText = binder.Find<engine::Text>(fields, "prizeCloverText");
    waveText = binder.Find<engine::Text>(fields, "waveText");
    exitButton = binder.Find<UIButton>(fields, "exitButton");
    retryButton = binder.Find<UIButton>(fields, "retryButton");
    touchButton = binder.Find<UIButton>(fields, "touchButton");
}

// The signal handler just opens the popup. The game itself starts from OnOpened, so an opening by
// another way starts one too.
void MiniGame::InitializeSelf() {
    if (exitButton) exitButton->onPointerClick = [this] { OnClickedExitButton(); };
    if (retryButton) retryButton->onPointerClick = [this] { OnClickedRetryButton(); };
    if (touchButton) touchButton->onPointerDown = [this] { OnDownedTouchButton(); };
    miniGameAsked = ShellEvents::MiniGameAsked.Subscribe([this](const Signal&) { Open(); });
}

void MiniGame::OnOpened() {
    Popup<MiniGame>::OnOpened();
    StartGame();
}

// Stops what would go on behind the closed popup: both endless tweens are killed and the countdown
// is held. The next game builds them anew.
void MiniGame::OnClosed() {
    Popup<MiniGame>::OnClosed();
    characterTween.Kill();
    touchTween.Kill();
    if (readyGo) readyGo->SetPaused(true);
    MainScene* mainScene = MainScene::HasInstance() ? MainScene::Instance() : nullptr;
    if (!SoundOn() || !mainScene) return;
    if (mainScene->bgmSub) mainScene->bgmSub->Stop();
    if (mainScene->bgmMain) mainScene->bgmMain->Play();
}

// Bands of ten points from 30 up, closed at the lower end: 29 gives 0, 30 gives 20, 79 gives 60,
// and 80 or more stays at 70.
int32_t MiniGame::PrizeCookieFor(int32_t score) {
    if (score >= 80) return 70;
    if (score >= 70) return 60;
    if (score >= 60) return 50;
    if (score >= 50) return 40;
    if (score >= 40) return 30;
    if (score >= 30) return 20;
    return 0;
}

// The bands differ from those of the cookies, so a score of 25 earns 1 clover and no cookies.
int32_t MiniGame::PrizeCloverFor(int32_t score) {
    if (score >= 80) return 3;
    if (score >= 50) return 2;
    if (score >= 20) return 1;
    return 0;
}

int32_t MiniGame::GetCurrentHandleMoveSpeed() const {
    return GameConst::MiniGameHandleStartSpeed + GameConst::MiniGameHandleSpeedPerWave * waveCount;
}

void MiniGame::ShowValues() {
    ShowNumber(scoreText, score);
    ShowNumber(lifeText, remainLife);
    ShowNumber(prizeCookieText, prizeCookie);
    ShowNumber(prizeCloverText, prizeClover);
    ShowNumber(waveText, waveCount);
}

// Also serves a retry in the middle of a game and one from the result popup, so it has to undo
// whatever state the last game was left in, a pending question included.
void MiniGame::StartGame() {
    MainScene* mainScene = MainScene::HasInstance() ? MainScene::Instance() : nullptr;
    if (SoundOn() && mainScene) {
        if (mainScene->bgmMain) mainScene->bgmMain->Stop();
        if (mainScene->bgmSub) {
            mainScene->bgmSub->SetClip(AssetLoader::GetSound(MusicName));
            mainScene->bgmSub->SetVolume(1);
            mainScene->bgmSub->Play();
        }
    }
    score = 0;
    remainLife = GameConst::MiniGameLifeCount;
    prizeCookie = 0;
    prizeClover = 0;
    waveCount = 0;
    currentSliderIndex = 0;
    isGameOver = false;
    pausedFrom.reset();
    ShowValues();
    for (MiniGameSlider* slide : slides) slide->Initialize();
    gamePhaseType = GamePhaseType::Ready;
    // The bounce is relative to where the character stands. Rewinding before the kill brings it
    // back to its resting height; killed in mid-bounce, it would start the next game's bounce from
    // a shifted base.
    characterTween.Rewind();
    characterTween.Kill();
    touchTween.Rewind();
    touchTween.Kill();
    characterTween = {};
    touchTween = {};
    if (touchButton) touchButton->GetNode()->Rect().SetLocalRotation(0);
    // Open also clears the last countdown's completed flag. Without that, Update would leave the
    // Ready phase on the next frame.
    if (readyGo) readyGo->Open();
}

void MiniGame::Update() {
    if (gamePhaseType == GamePhaseType::Ready) {
        // With no countdown in the layout, play starts on the first frame.
        if (readyGo && !readyGo->IsCompleted()) return;
        gamePhaseType = GamePhaseType::Playing;
        // From its resting height y the character goes to y + 15 and back, 0.2205 s each way,
        // without end.
        if (characterImage)
            characterTween = engine::Tween::MoveAnchoredY(characterImage, 15, 0.2205f)
                                 .SetRelative(true)
                                 .SetLoops(-1, engine::LoopType::Yoyo);
        // One full turn every 1.5 s; the linear ease keeps the speed even where one loop meets the
        // next.
        if (touchButton)
            touchTween = engine::Tween::Rotate(touchButton->GetNode(), -360, 1.5f)
                             .SetEase(engine::Ease::Linear)
                             .SetRelative(true)
                             .SetLoops(-1, engine::LoopType::Restart);
        StartWave();
    }
    // Not an else branch: the frame that ends the countdown also ticks the first lane.
    if (gamePhaseType == GamePhaseType::Playing) UpdatePlayingPhase();
}

void MiniGame::StartWave() {
    for (MiniGameSlider* slide : slides) slide->ResetPosition();
    currentSliderIndex = 0;
    // The speed is read before the counter goes up. In the first wave the first lane therefore
    // runs at 700 and the lanes after it, turned from UpdatePlayingPhase, at 770; the second wave
    // opens at 770 and goes on at 840.
    if (!slides.empty()) slides.front()->Turn(GetCurrentHandleMoveSpeed());
    waveCount += 1;
    ShowNumber(waveText, waveCount);
}

void MiniGame::UpdatePlayingPhase() {
    if (slides.empty()) return;
    MiniGameSlider* slide = slides[currentSliderIndex];
    // A lane judged by a tap or inside Tick is picked up here on a later frame. Each result counts
    // once, because the code below either moves on to another turn or leaves the Playing phase.
    if (!slide->IsCompleted()) {
        slide->Tick(engine::Time::DeltaTime());
        return;
    }
    const JudgeType result = slide->Result();
    if (result == JudgeType::Miss) {
        remainLife -= 1;
        ShowNumber(lifeText, remainLife);
    } else {
        score += static_cast<int32_t>(result);
        // Prizes are worked out again from the whole score, not added up per hit: a Good at 78
        // points makes 80 and turns 60 cookies into 70 and 2 clovers into 3.
        prizeCookie = GetPrizeCookie();
        prizeClover = GetPrizeClover();
        ShowNumber(scoreText, score);
        ShowNumber(prizeCookieText, prizeCookie);
        ShowNumber(prizeCloverText, prizeClover);
    }
    if (remainLife > 0) {
        currentSliderIndex += 1;
        if (currentSliderIndex >= static_cast<int32_t>(slides.size()))
            StartWave();
        else
            slides[currentSliderIndex]->Turn(GetCurrentHandleMoveSpeed());
        return;
    }
    GameOver();
}

// The Pause phase stops ticks and taps, and isGameOver makes that final: AskAndPause then refuses
// questions, so no answer can bring the ended game back.
void MiniGame::GameOver() {
    gamePhaseType = GamePhaseType::Pause;
    isGameOver = true;
    SetTweensPaused(true);
    if (MiniGameResult* result = MiniGameResult::Instance())
        result->Open(score, prizeCookie, prizeClover);
}

void MiniGame::OnDownedTouchButton() {
    if (gamePhaseType != GamePhaseType::Playing || slides.empty()) return;
    // Touch ignores a lane that is already judged, so a second tap before the next frame changes
    // no result, though the effect plays again.
    slides[currentSliderIndex]->Touch();
    if (!touchEffect) return;
    engine::Node* node = touchEffect->GetNode();
    // The last tap left the effect enlarged and transparent; scale and colour go back to full
    // before the new tweens start.
    node->Rect().SetLocalScale({1, 1});
    engine::Tween::Scale(node, 1.2f, 0.2f);
    touchEffect->SetColor(engine::Color{1, 1, 1, 1});
    engine::Tween::Fade(touchEffect, 0, 0.2f);
}

void MiniGame::SetTweensPaused(bool paused) {
    if (paused) {
        characterTween.Pause();
        touchTween.Pause();
    } else {
        characterTween.Play();
        touchTween.Play();
    }
    // A question can come up during the countdown, which then has to wait along with the tweens.
    if (readyGo) readyGo->SetPaused(paused);
}

// Update and the touch button do nothing in the Pause phase, so the lane's handle stays where it
// is while the question is up.
void MiniGame::AskAndPause(const char* key, std::function<void()> onYes) {
    if (isGameOver) return;
    // A question closed with the back key answered neither: the phase before the first one
    // still counts.
    if (!pausedFrom) pausedFrom = gamePhaseType;
    gamePhaseType = GamePhaseType::Pause;
    SetTweensPaused(true);
    MessageBoxYesNo* box = MessageBoxYesNo::Instance();
    if (!box) return;
    box->Open(
        engine::Services::Get().localization.GetPhrase(key),
        [this, onYes = std::move(onYes)] {
            // Cleared before onYes runs, so that the phase from before the question cannot be
            // taken up again after a restart or a close.
            pausedFrom.reset();
            onYes();
        },
        [this] {
            if (isGameOver || !pausedFrom) return;
            gamePhaseType = *pausedFrom;
            pausedFrom.reset();
            SetTweensPaused(false);
        });
}

void MiniGame::OnClickedExitButton() {
    AskAndPause(ExitConfirmKey, [this] { Close(); });
}

void MiniGame::OnClickedRetryButton() {
    AskAndPause(RetryConfirmKey, [this] { StartGame(); });
}
