/*
 * Shows a finished game's score and prize and pays the prize at once, so closing the popup needs
 * no further payment. An advertisement can add twice the prize again; that extra is kept under
 * preference keys until it is paid, and a later start of the main scene pays what is still owed.
 * Every payment ends in Pay, which writes balances and, if given, the best score under one batch.
 * Closing also closes the mini game, unless the retry button has set its flag first.
 */
#include "minigame/MiniGameResult.h"

#include <string>

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "minigame/MiniGame.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"
#include "platform/AnalyticsManager.h"
#include "platform/UIButton.h"
#include "scene/AdsManager.h"
#include "scene/RewardedCookieAds.h"

MIMBREL_REGISTER_COMPONENT(MiniGameResult)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MiniGameResult, "",
                      {{"scoreText", Node, true},
                       {"prizeCookieText", Node, true},
                       {"prizeCloverText", Node, true},
                       {"exitButton", Node, true},
                       {"retryButton", Node, true},
                       {"tripleButton", Node, true}})

namespace {

// The analytics component while it takes events, else null.
AnalyticsManager* Analytics() {
    // Callers get null while analytics is not initialized and then skip their event.
    MainScene* mainScene = MainScene::HasInstance() ? MainScene::Instance() : nullptr;
    AnalyticsManager* analytics = mainScene ? mainScene->AnalyticsManager() : nullptr;
    return analytics && analytics->AnalyticsInitialized() ? analytics : nullptr;
}

// Shows `value` in `text` when there is one.
void ShowNumber(engine::Text* text, int32_t value) {
    if (text) text->SetText(std::to_string(value));
}

}  // namespace

void MiniGameResult::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    scoreText = binder.Find<engine::Text>(fields, "scoreText");
    prizeCookieText = binder.Find<engine::Text>(fields, "prizeCookieText");
    prizeCloverText = binder.Find<engine::Text>(fields, "prizeCloverText");
    exitButton = binder.Find<UIButton>(fields, "exitButton");
    retryButton = binder.Find<UIButton>(fields, "retryButton");
    tripleButton = binder.Find<UIButton>(fields, "tripleButton");
}

void MiniGameResult::InitializeSelf() {
    if (exitButton) exitButton->onPointerClick = [this] { OnClickedExitButton(); };
    if (retryButton) retryButton->onPointerClick = [this] { OnClickedRetryButton(); };
    if (tripleButton) tripleButton->onPointerClick = [this] { OnClickedTripleButton(); };
    // The handler uses no popup state, so an owed prize is paid without the popup being opened.
    mainSceneStarted =
        ShellEvents::MainSceneStarted.Subscribe([](const Signal&) { PayPendingTriple(); });
}

// Does not compare scores: a `highScore` of 0 or more replaces the stored one, so the caller must
// have found it to be better.
void MiniGameResult::Pay(int32_t cookies, int32_t clovers, int32_t highScore) {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    // The balances and the best score reach the store in one flush, asked for even when the
    // prize is nothing so that the operation's other writes go with it.
    SaveBatch batch;
    saveData->Cookie.SetValue(saveData->Cookie.Value() + cookies);
    saveData->Clover.SetValue(saveData->Clover.Value() + clovers);
    if (highScore >= 0) {
        saveData->option.miniGameHighScore = highScore;
        saveData->SaveOptions();
    }
    engine::Services::Get().Prefs().Flush();
}

// Takes the extra amounts, not the tripled totals, and overwrites a pair stored before.
void MiniGameResult::StorePendingTriple(int32_t cookies, int32_t clovers) {
    SaveBatch batch;
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    prefs.SetInt(PendingTripleCookiesKey, cookies);
    prefs.SetInt(PendingTripleCloversKey, clovers);
    prefs.Flush();
}

// Removing the keys and raising the balances share one batch. Written apart, a stop in between
// could lose the prize or pay it twice.
void MiniGameResult::PayTriple(int32_t cookies, int32_t clovers) {
    SaveBatch batch;
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    prefs.DeleteKey(PendingTripleCookiesKey);
    prefs.DeleteKey(PendingTripleCloversKey);
    Pay(cookies, clovers, -1);
}

bool MiniGameResult::PayPendingTriple() {
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    // One key is enough to count as owed; the other amount then reads as 0.
    if (!prefs.HasKey(PendingTripleCookiesKey) && !prefs.HasKey(PendingTripleCloversKey))
        return false;
    const int32_t cookies = prefs.GetInt(PendingTripleCookiesKey, 0);
    const int32_t clovers = prefs.GetInt(PendingTripleCloversKey, 0);
    engine::Log::InfoF(
        "Paying {} cookies and {} clovers of a tripled mini-game prize earned in an earlier run",
        cookies, clovers);
    PayTriple(cookies, clovers);
    return true;
}

void MiniGameResult::Open(int32_t score, int32_t cookies, int32_t clovers) {
    Open();
    retrying = false;
    tripled = false;
    if (AnalyticsManager* analytics = Analytics())
        analytics->SendEvent("minigame_score", {{"score", std::to_string(score)}});
    SaveData* saveData = SaveData::Instance();
    // Must be settled before Pay, which overwrites the stored best score. An equal score is no new
    // best.
    const bool best = saveData && score > saveData->option.miniGameHighScore;
    if (best)
        if (AnalyticsManager* analytics = Analytics())
            analytics->SendEvent("minigame_highscore", {{"highscore", std::to_string(score)}});
    ShowNumber(scoreText, score);
    ShowNumber(prizeCookieText, cookies);
    ShowNumber(prizeCloverText, clovers);
    prizeCookie = cookies;
    prizeClover = clovers;
    // -1 leaves the stored best score as it is.
    Pay(cookies, clovers, best ? score : -1);
    if (tripleButton) tripleButton->GetNode()->SetActive(true);
}

void MiniGameResult::OnClosed() {
    Popup<MiniGameResult>::OnClosed();
    // On a retry the mini game has to stay open, as StartGame runs on it right after this popup
    // closes.
    if (retrying) return;
    if (MiniGame* game = MiniGame::Instance(); game && game->IsOpened()) game->Close();
}

void MiniGameResult::OnClickedExitButton() {
    Close();
}

void MiniGameResult::OnClickedRetryButton() {
    // Set before Close so that OnClosed sees it; the next Open with a result clears it.
    retrying = true;
    Close();
    if (MiniGame* game = MiniGame::Instance()) game->StartGame();
}

void MiniGameResult::OnClickedTripleButton() {
    if (tripled || !AdsManager::HasInstance()) return;
    // The reward callback pays the extra, and the last callback stores the same amounts as owed.
    // Both use twice the prize because the single prize was paid on opening.
    if (RewardedCookieAds* ads = AdsManager::Instance()->CookieAds)
        ads->Show([this] { OnEarnedReward(); }, nullptr,
                  [this] { StorePendingTriple(prizeCookie * 2, prizeClover * 2); });
}

// For a prize of 70 cookies and 3 clovers the texts change to 210 and 9, while 140 and 6 are paid.
// The flag makes a repeated reward call do nothing.
void MiniGameResult::OnEarnedReward() {
    if (tripled) return;
    tripled = true;
    ShowNumber(prizeCookieText, prizeCookie * 3);
    ShowNumber(prizeCloverText, prizeClover * 3);
    PayTriple(prizeCookie * 2, prizeClover * 2);
    if (tripleButton) tripleButton->GetNode()->SetActive(false);
}
