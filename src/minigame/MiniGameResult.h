#pragma once

#include <cstdint>

#include "app/Popup.h"
#include "core/Subscription.h"

class UIButton;

namespace engine {
class Text;
}

// The mini game's result: the score and its prize, paid when it opens (with a new best score
// in the same flush); a rewarded advertisement can triple the prize once. Its exit, and the back
// key, leave the mini game; retry starts a new game.
//
// Layout fields (node names): "scoreText", "prizeCookieText", "prizeCloverText" (texts),
// "exitButton", "retryButton", "tripleButton" (UIButtons).
class MiniGameResult : public Popup<MiniGameResult> {
  public:
    // Preference keys of a triple whose advertisement has paid its reward and whose prize is
    // not paid yet.
    static constexpr const char* PendingTripleCookiesKey = "PendingMiniGameTripleCookies";
    static constexpr const char* PendingTripleCloversKey = "PendingMiniGameTripleClovers";

    const char* TypeName() const override { return "MiniGameResult"; }

    engine::Text* scoreText = nullptr;
    engine::Text* prizeCookieText = nullptr;
    engine::Text* prizeCloverText = nullptr;
    UIButton* exitButton = nullptr;
    UIButton* retryButton = nullptr;
    UIButton* tripleButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons and pays, at start, a triple an earlier run owed.
    void InitializeSelf() override;

    using Popup<MiniGameResult>::Open;
    // Shows and pays the result of a game.
    void Open(int32_t score, int32_t prizeCookie, int32_t prizeClover);
    // The base bookkeeping; unless a new game was asked for, the mini game closes too.
    void OnClosed() override;

    void OnClickedExitButton();
    void OnClickedRetryButton();
    void OnClickedTripleButton();
    // The advertisement's reward: twice the prize more, shown as three times; once per result.
    void OnEarnedReward();

    // Adds cookies and clovers and stores the best score with them in one flush (none for
    // `highScore` below 0).
    static void Pay(int32_t cookies, int32_t clovers, int32_t highScore);
    // Keeps a triple's prize as owed (flushed at once), from its reward until it is paid.
    static void StorePendingTriple(int32_t cookies, int32_t clovers);
    // Pays a triple's prize and clears the owed one in the same flush.
    static void PayTriple(int32_t cookies, int32_t clovers);
    // Pays the triple an earlier run owed, if any; true when there was one.
    static bool PayPendingTriple();

  private:
    int32_t prizeCookie = 0;
    int32_t prizeClover = 0;
    bool tripled = false;
    bool retrying = false;
    Subscription mainSceneStarted;
};
