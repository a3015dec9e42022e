/*
 * Runs one tab's side of a tab selection. A click runs the UIButton callback and then Select,
 * which updates this tab and tells the group; the group answers by calling Deselect on the other
 * tabs. Deselect does not report back, so the exchange ends there.
 */
#include "platform/TabButton.h"

#include "data/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "platform/TabGroup.h"

MIMBREL_REGISTER_COMPONENT(TabButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(TabButton, "", {{"contents", Node}})

void TabButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    contents = binder.FindNode(fields, "contents");
}

void TabButton::Awake() {
    image = GetNode()->GetComponent<engine::Image>();
    // The search starts at the parent, so a TabGroup on the tab's own node is not taken.
    engine::Node* parent = GetNode()->Parent();
    tabGroup = parent ? parent->GetComponentInParent<TabGroup>() : nullptr;
}

void TabButton::OnPointerClick(engine::PointerEventData& eventData) {
    UIButton::OnPointerClick(eventData);
    Select();
}

void TabButton::Select() {
    // Each tab needs a contents node of its own: the group deselects the other tabs after this
    // line and would hide a shared one.
    if (engine::Node* node = contents.Get()) node->SetActive(true);
    SetSprite(SelectedSprite);
    if (TabGroup* group = tabGroup.Get()) group->OnSelectedTab(this);
}

void TabButton::Deselect() {
    if (engine::Node* node = contents.Get()) node->SetActive(false);
    SetSprite(DeselectedSprite);
}

void TabButton::SetSprite(const char* spriteName) {
    engine::Image* target = image.Get();
    if (!target) return;
    auto sprite = AssetLoader::GetUISprite(spriteName);
    if (!sprite) {
        engine::Log::WarningF("TabButton '{}': no UI sprite '{}'", GetNode()->Name(), spriteName);
        return;
    }
    target->SetSprite(std::move(sprite));
}
