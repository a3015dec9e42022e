/*
 * Asks a yes/no question about one or two item pictures. Open fills the pictures through
 * MessageBoxImageSetter and stores both callbacks; the buttons, wired once, close the box and then
 * run the matching one. Since the same box serves many openings, Open sets both the shown and the
 * hidden state of its optional parts.
 */
#include "app/MessageBoxWithParts.h"

#include "app/MessageBoxImageSetter.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MessageBoxWithParts)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MessageBoxWithParts, "",
                      {{"bonus", Node, true},
                       {"item1", Node, true},
                       {"item2", Node, true},
                       {"message", Node, true},
                       {"noButton", Node, true},
                       {"yesButton", Node, true}})

void MessageBoxWithParts::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    bonus = binder.Find<engine::Image>(fields, "bonus");
    item1 = binder.Find<engine::Image>(fields, "item1");
    item2 = binder.Find<engine::Image>(fields, "item2");
    message = binder.Find<engine::Text>(fields, "message");
    noButton = binder.Find<UIButton>(fields, "noButton");
    yesButton = binder.Find<UIButton>(fields, "yesButton");
}

void MessageBoxWithParts::InitializeSelf() {
    if (noButton) noButton->onPointerClick = [this] { OnClickNo(); };
    if (yesButton) yesButton->onPointerClick = [this] { OnClickYes(); };
}

void MessageBoxWithParts::Open(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                               const std::string& messageText, bool isGradationColor, bool isBonus,
                               Action submit, Action reject) {
    Open();
    // An empty list is tolerated: it is logged, and the first picture is hidden so that one from
    // an earlier opening doesn't show.
    if (sprites.empty()) {
        engine::Log::Warning("MessageBoxWithParts: opened without an item picture");
        if (item1) item1->GetNode()->SetActive(false);
    } else {
        MessageBoxImageSetter::SetItemImage(item1, sprites[0], ItemScale, isGradationColor);
    }
    // Sprites past the second are ignored. With one sprite the second image must be hidden
    // explicitly, as an earlier opening may have shown it.
    if (sprites.size() > 1)
        MessageBoxImageSetter::SetItemImage(item2, sprites[1], ItemScale, isGradationColor);
    else if (item2)
        item2->GetNode()->SetActive(false);
    if (message) message->SetText(messageText);
    if (bonus) bonus->GetNode()->SetActive(isBonus);
    // Both callbacks are overwritten, even by empty ones, so an answer cannot reach the caller of
    // an earlier opening.
    onReject = std::move(reject);
    onSubmit = std::move(submit);
}

void MessageBoxWithParts::OnClickNo() {
    Close();
    // The copy keeps the running callback alive if it reopens this box and thereby replaces
    // onReject.
    if (Action reject = onReject) reject();
}

void MessageBoxWithParts::OnClickYes() {
    Close();
    // Copied for the same reason as in OnClickNo; closing first also means that a box the callback
    // reopens stays open.
    if (Action submit = onSubmit) submit();
}
