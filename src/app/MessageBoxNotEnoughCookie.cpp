/*
 * Shows a message above a cookie offer and turns its buttons into a plain close, the caller's
 * callback or a request for the store. InitializeSelf binds the buttons to the click methods, and
 * each opening with a message replaces the callback that yes will run. The click methods close the
 * box first, so whatever follows starts with it already closed.
 */
#include "app/MessageBoxNotEnoughCookie.h"

#include "app/ShellEvents.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MessageBoxNotEnoughCookie)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MessageBoxNotEnoughCookie, "",
                      {{"addonLayout", Node, true},
                       {"buyCookie", Node, true},
                       {"messageOnly", Node, true},
                       {"noButton", Node, true},
                       {"yesButton", Node, true},
                       {"storeButton", Node, true}})

void MessageBoxNotEnoughCookie::Configure(const nlohmann::json& fields,
                                          engine::LayoutBinder& binder) {
    addonLayout = binder.FindNode(fields, "addonLayout");
    buyCookie = binder.Find<engine::Text>(fields, "buyCookie");
    messageOnly = binder.Find<engine::Text>(fields, "messageOnly");
    noButton = binder.Find<UIButton>(fields, "noButton");
    yesButton = binder.Find<UIButton>(fields, "yesButton");
    storeButton = binder.Find<UIButton>(fields, "storeButton");
}

void MessageBoxNotEnoughCookie::InitializeSelf() {
    if (noButton) noButton->onPointerClick = [this] { OnClickNo(); };
    if (yesButton) yesButton->onPointerClick = [this] { OnClickYes(); };
    if (storeButton) storeButton->onPointerClick = [this] { OnClickStore(); };
}

void MessageBoxNotEnoughCookie::Open(const std::string& messageText, Action submit) {
    Open();
    if (messageOnly) messageOnly->SetText(messageText);
    if (buyCookie) {
        // Measured on each opening, after the box is shown, because the label's width depends on
        // its current text.
        const float labelWidth = buyCookie->PreferredWidth();
        buyCookie->Rect().SetSizeWithCurrentAnchors(0, labelWidth);
        // Axis 0 is the width: a label 180 wide gives a row of 480.
        if (addonLayout) addonLayout->Rect().SetSizeWithCurrentAnchors(0, labelWidth + AddonMargin);
    }
    // An empty callback is stored too, so one from an earlier opening cannot run.
    onSubmit = std::move(submit);
}

void MessageBoxNotEnoughCookie::OnClickNo() {
    Close();
}

void MessageBoxNotEnoughCookie::OnClickYes() {
    Close();
    // Runs a copy, so the callback may open this box again and replace onSubmit without destroying
    // the function being executed.
    if (Action submit = onSubmit) submit();
}

void MessageBoxNotEnoughCookie::OnClickStore() {
    Close();
    ShellEvents::StoreAsked.Publish(StoreTab::Cookie);
}
