#pragma once

#include "app/Popup.h"
#include "engine/services/AdNetworks.h"

class UIButton;

// The consent question of the default advertising network: personalised or non-personalised
// advertising. Closing it without an answer (the back key) answers non-personalised. It offers
// itself to the network when it wakes.
//
// Layout fields (node names): "personalisedButton", "nonPersonalisedButton" (UIButtons).
class ConsentPopup : public Popup<ConsentPopup> {
  public:
    const char* TypeName() const override { return "ConsentPopup"; }

    UIButton* personalisedButton = nullptr;
    UIButton* nonPersonalisedButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons and offers the question to the network.
    void InitializeSelf() override;
    // Takes the question back from the network.
    void OnDestroy() override;

    // Asks; `answer` hears the choice once.
    void Ask(engine::AdNetworks::ConsentAnswer answer);
    // The base bookkeeping; a closing without an answer answers non-personalised.
    void OnClosed() override;

  private:
    // Closes with `personalised` as the answer.
    void Answer(bool personalised);

    engine::AdNetworks::ConsentAnswer pending;
    bool personalisedChosen = false;
};
