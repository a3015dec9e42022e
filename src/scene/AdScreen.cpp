/*
 * Runs one simulated advertisement at a time: Present stores the network's callback and starts the
 * countdown, Update runs it down, and Finish answers the callback. A non-empty `finished` is what
 * marks an advertisement as running.
 */
#include "scene/AdScreen.h"

#include <cmath>
#include <string>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(AdScreen)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(AdScreen, "",
                      {{"countdown", Node, true},
                       {"networkText", Node, true},
                       {"closeButton", Node, true}})

void AdScreen::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    countdown = binder.Find<engine::Text>(fields, "countdown");
    networkText = binder.Find<engine::Text>(fields, "networkText");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
}

void AdScreen::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    engine::Services::Get().ads.SetAdPresenter(
        [this](std::string_view network, engine::AdNetworks::Finished done) {
            Present(network, std::move(done));
        });
}

void AdScreen::OnDestroy() {
    engine::Services::Get().ads.SetAdPresenter(nullptr);
    finished = nullptr;
}

void AdScreen::Present(std::string_view network, engine::AdNetworks::Finished done) {
    // An advertisement still running is answered as unearned before its callback is replaced.
    Finish(false);
    finished = std::move(done);
    remaining = CountdownSeconds;
    if (networkText) networkText->SetText(std::string(network));
    Open();
    ShowRemaining();
}

void AdScreen::Update() {
    if (!finished) return;
    // Unscaled time keeps the countdown going while game time is slowed or paused.
    remaining -= engine::Time::UnscaledDeltaTime();
    if (remaining <= 0) {
        remaining = 0;
        // The reward must be reported before closing: OnClosed calls Finish(false), which then
        // finds no callback left.
        Finish(true);
        Close();
        return;
    }
    ShowRemaining();
}

void AdScreen::ShowRemaining() {
    // Rounding up shows 4.2 seconds as 5, so 0 never appears while time remains.
    if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
}

void AdScreen::OnClosed() {
    Popup<AdScreen>::OnClosed();
    Finish(false);
}

void AdScreen::Finish(bool earned) {
    if (!finished) return;
    // The member is emptied before the call, so a callback that closes the screen or presents
    // again cannot be answered twice.
    engine::AdNetworks::Finished done = std::move(finished);
    finished = nullptr;
    done(earned);
}
