#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/Popup.h"
#include "core/Subscription.h"
#include "engine/tween/Tween.h"
#include "minigame/JudgeType.h"

class MiniGameReadyGo;
class MiniGameSlider;
class UIButton;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

// The timing mini game: lanes played one after another, a tap judging each handle against its
// target, waves of faster handles, three lives, and the result popup with its prize when the
// lives are gone. It opens on the sub-menu's mini game button.
//
// Layout fields (node names): "touchEffect" (an image), "readyGo", "slides" (the lanes, in
// play order), "characterImage", "scoreText", "lifeText", "prizeCookieText",
// "prizeCloverText", "waveText" (texts), "exitButton", "retryButton", "touchButton" (UIButtons).
class MiniGame : public Popup<MiniGame> {
  public:
    // The phases of a game.
    enum class GamePhaseType { Ready = 0, Playing = 1, Pause = 2 };
    // Questions of the exit and retry buttons, and the game's music.
    static constexpr const char* ExitConfirmKey = "MiniGame/ExitConfirm";
    static constexpr const char* RetryConfirmKey = "MiniGame/RetryConfirm";
    static constexpr const char* MusicName = "MiniGame";

    const char* TypeName() const override { return "MiniGame"; }

    engine::Image* touchEffect = nullptr;
    MiniGameReadyGo* readyGo = nullptr;
    std::vector<MiniGameSlider*> slides;
    engine::Node* characterImage = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* lifeText = nullptr;
    engine::Text* prizeCookieText = nullptr;
    engine::Text* prizeCloverText = nullptr;
    engine::Text* waveText = nullptr;
    UIButton* exitButton = nullptr;
    UIButton* retryButton = nullptr;
    UIButton* touchButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons and listens to the sub-menu's button.
    void InitializeSelf() override;
    // The base bookkeeping, then a new game.
    void OnOpened() override;
    // The base bookkeeping, then the main music again.
    void OnClosed() override;
    // Runs the phase.
    void Update() override;

    // Resets the values and lanes and starts the countdown.
    void StartGame();
    // New targets, the first lane at the current speed, the wave counter up.
    void StartWave();
    // Ticks the current lane, or scores its judgement and moves on.
    void UpdatePlayingPhase();
    // The handle speed for the current wave counter: 700 + 70 × waveCount.
    int32_t GetCurrentHandleMoveSpeed() const;
    // The prize of the current score.
    int32_t GetPrizeCookie() const { return PrizeCookieFor(score); }
    int32_t GetPrizeClover() const { return PrizeCloverFor(score); }
    // The prize bands by score.
    static int32_t PrizeCookieFor(int32_t score);
    static int32_t PrizeCloverFor(int32_t score);

    // Pointer down on the touch button: judges the current lane while playing.
    void OnDownedTouchButton();
    void OnClickedExitButton();
    void OnClickedRetryButton();

    GamePhaseType Phase() const { return gamePhaseType; }
    int32_t Score() const { return score; }
    int32_t RemainLife() const { return remainLife; }
    int32_t WaveCount() const { return waveCount; }
    int32_t CurrentSliderIndex() const { return currentSliderIndex; }

  private:
    // Pauses for a question: yes runs `onYes`, no goes back to the phase before the question.
    void AskAndPause(const char* key, std::function<void()> onYes);
    // Pauses or resumes the bounce, the spin and the countdown.
    void SetTweensPaused(bool paused);
    // Shows the running values.
    void ShowValues();
    // Ends the game: the result popup.
    void GameOver();

    GamePhaseType gamePhaseType = GamePhaseType::Ready;
    engine::Tween characterTween;
    engine::Tween touchTween;
    int32_t currentSliderIndex = 0;
    int32_t prizeCookie = 0;
    int32_t prizeClover = 0;
    int32_t remainLife = 0;
    int32_t score = 0;
    int32_t waveCount = 0;
    // The game has ended; only the result's buttons go on from here.
    bool isGameOver = false;
    // The phase a question paused, while one is pending.
    std::optional<GamePhaseType> pausedFrom;
    Subscription miniGameAsked;
};
