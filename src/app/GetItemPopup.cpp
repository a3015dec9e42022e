/*
 * Fills one reusable popup with a reward: a single item, the items of a day, or a number of
 * cookies. Configure binds the pieces from the layout, and each Open overload with arguments calls
 * the plain Open() first, then fills the pieces it needs and hides the others, because the
 * previous reward may have left them showing. Each also replaces onClosed, which OnClosed runs
 * when the popup closes.
 */
#include "app/GetItemPopup.h"

#include "app/MessageBoxImageSetter.h"
#include "app/ShellEvents.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Services.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(GetItemPopup)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(GetItemPopup, "",
                      {{"attendanceDay", Node, true},
                       {"cookie", Node, true},
                       {"item1", Node, true},
                       {"item2", Node, true},
                       {"cookieCount", Node, true},
                       {"dayText", Node, true},
                       {"message", Node, true},
                       {"closeButton", Node, true}})

void GetItemPopup::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    attendanceDay = binder.FindNode(fields, "attendanceDay");
    cookie = binder.FindNode(fields, "cookie");
    item1 = binder.Find<engine::Image>(fields, "item1");
    item2 = binder.Find<engine::Image>(fields, "item2");
    cookieCount = binder.Find<engine::Text>(fields, "cookieCount");
    dayText = binder.Find<engine::Text>(fields, "dayText");
    message = binder.Find<engine::Text>(fields, "message");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
}

void GetItemPopup::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
}

// A null node is skipped, so callers can pass the node of a piece that was not bound.
void GetItemPopup::SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void GetItemPopup::ShowDay(int32_t dayIndex) {
    SetShown(attendanceDay, true);
    if (!dayText) return;
    // The number replaces only the first "{0}": with day 3, "Day {0}" becomes "Day 3". A phrase
    // without the placeholder is shown unchanged.
    std::string line = engine::Services::Get().localization.GetPhrase(DayTextKey);
    if (const size_t at = line.find("{0}"); at != std::string::npos)
        line.replace(at, 3, std::to_string(dayIndex));
    dayText->SetText(line);
}

void GetItemPopup::Open(std::shared_ptr<engine::Sprite> sprite, float scale,
                        const std::string& messageText, bool isGradationColor) {
    Open();
    MessageBoxImageSetter::SetItemImage(item1, std::move(sprite), scale, isGradationColor);
    SetShown(item2 ? item2->GetNode() : nullptr, false);
    SetShown(attendanceDay, false);
    SetShown(cookie, false);
    if (message) message->SetText(messageText);
    // The mission event goes out on closing, not on opening; this overload takes no callback from
    // its caller.
    onClosed = [] { ShellEvents::MissionProgress.Publish(MissionKind::GetParts); };
}

void GetItemPopup::Open(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, float scale,
                        int32_t dayIndex, const std::string& messageText, bool isGradationColor,
                        Action closed) {
    Open();
    ShowDay(dayIndex);
    // An empty list is only logged: the popup still opens with its day and message, without
    // pictures.
    if (sprites.empty()) {
        engine::Log::Warning("GetItemPopup: day items opened without an item picture");
        SetShown(item1 ? item1->GetNode() : nullptr, false);
    } else {
        MessageBoxImageSetter::SetItemImage(item1, sprites[0], scale, isGradationColor);
    }
    // There are two picture slots, so a third sprite and later ones are ignored.
    if (sprites.size() > 1)
        MessageBoxImageSetter::SetItemImage(item2, sprites[1], scale, isGradationColor);
    else
        SetShown(item2 ? item2->GetNode() : nullptr, false);
    SetShown(cookie, false);
    if (message) message->SetText(messageText);
    onClosed = std::move(closed);
}

void GetItemPopup::Open(int32_t cookieCountValue, int32_t dayIndex, const std::string& messageText,
                        Action closed) {
    Open();
    SetShown(cookie, true);
    if (cookieCount) {
        cookieCount->SetText(std::to_string(cookieCountValue));
        engine::RectTransform& rect = cookieCount->Rect();
        // Axis 0 is the width and 1 the height. The text must be set before this, since the
        // preferred size follows from it.
        rect.SetSizeWithCurrentAnchors(0, cookieCount->PreferredWidth());
        rect.SetSizeWithCurrentAnchors(1, cookieCount->PreferredHeight());
    }
    SetShown(item1 ? item1->GetNode() : nullptr, false);
    SetShown(item2 ? item2->GetNode() : nullptr, false);
    // A day of 0 or less means the cookies belong to no day, so the day piece is hidden.
    if (dayIndex > 0)
        ShowDay(dayIndex);
    else
        SetShown(attendanceDay, false);
    if (message) message->SetText(messageText);
    onClosed = std::move(closed);
}

void GetItemPopup::OnClosed() {
    Popup<GetItemPopup>::OnClosed();
    // Runs a copy, because the callback may open this popup again and so replace onClosed while it
    // is still executing.
    if (Action closed = onClosed) closed();
}
