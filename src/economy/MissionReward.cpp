/*
 * Fills and opens the popup that announces a paid mission. The caller passes the phrase key and
 * the amount; nothing is paid or saved here.
 */
#include "economy/MissionReward.h"

#include <string>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/services/Services.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MissionReward)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MissionReward, "",
                      {{"requestText", Node, true},
                       {"rewardText", Node, true},
                       {"closeButton", Node, true}})

void MissionReward::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    requestText = binder.Find<engine::Text>(fields, "requestText");
    rewardText = binder.Find<engine::Text>(fields, "rewardText");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
}

void MissionReward::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
}

// The inner call takes no argument and reaches the base popup's Open, which this overload would
// hide without the using declaration in the header.
void MissionReward::Open(std::string_view localeKey, int32_t rewardValue) {
    Open();
    if (requestText)
        requestText->SetText(engine::Services::Get().localization.GetPhrase(localeKey));
    // Plain digits without grouping: 1500 shows as "1500".
    if (rewardText) rewardText->SetText(std::to_string(rewardValue));
}
