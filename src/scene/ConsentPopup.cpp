/*
 * Puts the advertising consent question to the player. The network calls the presenter set in
 * InitializeSelf, Ask keeps the callback and opens the popup, a button notes the choice and closes
 * it, and OnClosed passes the choice on.
 */
#include "scene/ConsentPopup.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/services/Services.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(ConsentPopup)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ConsentPopup, "",
                      {{"personalisedButton", Node, true}, {"nonPersonalisedButton", Node, true}})

void ConsentPopup::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    personalisedButton = binder.Find<UIButton>(fields, "personalisedButton");
    nonPersonalisedButton = binder.Find<UIButton>(fields, "nonPersonalisedButton");
}

void ConsentPopup::InitializeSelf() {
    if (personalisedButton) personalisedButton->onPointerClick = [this] { Answer(true); };
    if (nonPersonalisedButton) nonPersonalisedButton->onPointerClick = [this] { Answer(false); };
    engine::Services::Get().ads.SetConsentPresenter(
        [this](engine::AdNetworks::ConsentAnswer answer) { Ask(std::move(answer)); });
}

void ConsentPopup::OnDestroy() {
    // The presenter captures `this`, so it is withdrawn here; a question still open is dropped
    // unanswered.
    engine::Services::Get().ads.SetConsentPresenter(nullptr);
    pending = nullptr;
}

void ConsentPopup::Ask(engine::AdNetworks::ConsentAnswer answer) {
    pending = std::move(answer);
    // Reset for each question, so that closing without a button never repeats an earlier choice.
    personalisedChosen = false;
    Open();
}

void ConsentPopup::Answer(bool personalised) {
    personalisedChosen = personalised;
    Close();
}

void ConsentPopup::OnClosed() {
    Popup<ConsentPopup>::OnClosed();
    if (!pending) return;
    // Emptying `pending` before the call lets the callback ask again without its new question
    // being wiped.
    engine::AdNetworks::ConsentAnswer answer = std::move(pending);
    pending = nullptr;
    answer(personalisedChosen);
}
