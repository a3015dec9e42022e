/*
 * Builds or reopens the gallery panel and keeps one label next to each widget in step with what
 * the user does to it. The panel is found or instantiated by name, Configure resolves the layout's
 * fields into weak handles, and Start then adds the listeners and writes the first label texts.
 * From there each widget event runs a Show method that composes the text and hands it to SetLabel;
 * in several of them a real change of text also starts a short pop. The handles are looked up
 * again at each use, so a widget that is gone is skipped.
 */
#include "platform/WidgetGallery.h"

#include <algorithm>
#include <cmath>

#include "data/AssetLoader.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"

MIMBREL_REGISTER_COMPONENT(WidgetGallery)

namespace {

// How much a label grows when it pops, and how long the pop lasts in seconds.
constexpr float PunchScale = 1.15f;
// Together the two phases last 0.22 seconds, quicker on the way up than on the way back.
constexpr float PunchUpSeconds = 0.08f;
constexpr float PunchDownSeconds = 0.14f;
// The smallest share of the scrollbar track the handle covers.
constexpr float MinHandleShare = 0.08f;

// Sets a label's text; false when it showed that text already.
bool SetLabel(engine::Text* label, const std::string& text) {
    // A missing label counts as unchanged, so callers can read the result as "this needs a pop"
    // without checking the label first.
    if (!label || label->GetText() == text) return false;
    label->SetText(text);
    return true;
}

// The caption of a toggle: the first text among its children, or its node's name.
std::string Caption(const engine::Toggle* toggle) {
    const engine::Text* text = toggle->GetNode()->GetComponentInChildren<engine::Text>(true);
    return text ? text->GetText() : toggle->GetNode()->Name();
}

// The caption of the first toggle of `toggles` that is on, or "none".
std::string CaptionOfOn(const std::vector<engine::WeakHandle<engine::Toggle>>& toggles) {
    // The order of the list decides: if two toggles are on, the earlier one gives the caption.
    // Handles whose toggle is gone are passed over like toggles that are off.
    for (const auto& handle : toggles)
        if (engine::Toggle* t = handle.Get(); t && t->IsOn()) return Caption(t);
    return "none";
}

// The cells of the grid: the toggles on its children, in order.
std::vector<engine::WeakHandle<engine::Toggle>> GridCells(engine::Node* grid) {
    // The list is built afresh on each call, so captions follow the children the grid has now.
    // Start adds listeners only to the cells present at that moment. A missing grid gives an empty
    // list, which CaptionOfOn turns into "none", and children without a toggle are left out.
    std::vector<engine::WeakHandle<engine::Toggle>> cells;
    if (!grid) return cells;
    for (const auto& child : grid->Children())
        if (engine::Toggle* t = child->GetComponent<engine::Toggle>()) cells.emplace_back(t);
    return cells;
}

}  // namespace

engine::Node* WidgetGallery::Open(std::string& error) {
    return OpenDebugPanel(LayoutName, error);
}

// Writes `error` only on the paths that return null; on success it keeps whatever the caller had
// in it.
engine::Node* WidgetGallery::OpenDebugPanel(const std::string& layoutName, std::string& error) {
    engine::World& world = engine::World::Instance();
    // The root is instantiated under the layout's name, and this lookup relies on that. The close
    // button only deactivates the panel, so opening it again shows the same node with its click
    // count and widget states instead of building a second one.
    if (engine::Node* shown = world.FindNode(layoutName, true)) {
        shown->SetActive(true);
        return shown;
    }
    engine::Node* canvas = world.FindNode("UICanvas", true);
    if (!canvas) {
        error = "no UI canvas to show '" + layoutName + "' on";
        return nullptr;
    }
    const nlohmann::json* layout = AssetLoader::GetUI(layoutName);
    if (!layout) {
        error = "the ui package has no layout '" + layoutName + "'";
        return nullptr;
    }
    engine::Node* root = engine::LayoutLoader::Instantiate(*layout, canvas, layoutName);
    if (!root) {
        error = "layout '" + layoutName + "' is not a node";
        return nullptr;
    }
    root->SetActive(true);
    return root;
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(WidgetGallery, "",
                      {{"button", Node, true},
                       {"clicksLabel", Node, true},
                       {"slider", Node, true},
                       {"sliderLabel", Node, true},
                       {"hintsToggle", Node, true},
                       {"hintsLabel", Node, true},
                       {"sizeToggles", Nodes, true},
                       {"sizeLabel", Node, true},
                       {"field", Node, true},
                       {"echoLabel", Node, true},
                       {"list", Node, true},
                       {"listLabel", Node, true},
                       {"listTopButton", Node, true},
                       {"scrollbarHandle", Node, true},
                       {"grid", Node, true},
                       {"gridLabel", Node, true},
                       {"closeButton", Node, true}})

void WidgetGallery::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    // These lookups only store handles; nothing is read from the widgets until Start. The size
    // toggles are appended rather than assigned, so the method counts on running once per
    // component.
    button = binder.Find<engine::Button>(fields, "button");
    clicksLabel = binder.Find<engine::Text>(fields, "clicksLabel");
    slider = binder.Find<engine::Slider>(fields, "slider");
    sliderLabel = binder.Find<engine::Text>(fields, "sliderLabel");
    hintsToggle = binder.Find<engine::Toggle>(fields, "hintsToggle");
    hintsLabel = binder.Find<engine::Text>(fields, "hintsLabel");
    for (engine::Toggle* t : binder.FindAll<engine::Toggle>(fields, "sizeToggles"))
        sizeToggles.emplace_back(t);
    sizeLabel = binder.Find<engine::Text>(fields, "sizeLabel");
    field = binder.Find<engine::InputField>(fields, "field");
    echoLabel = binder.Find<engine::Text>(fields, "echoLabel");
    list = binder.Find<engine::ScrollRect>(fields, "list");
    listLabel = binder.Find<engine::Text>(fields, "listLabel");
    listTopButton = binder.Find<engine::Button>(fields, "listTopButton");
    scrollbarHandle = binder.FindNode(fields, "scrollbarHandle");
    grid = binder.FindNode(fields, "grid");
    gridLabel = binder.Find<engine::Text>(fields, "gridLabel");
    closeButton = binder.Find<engine::Button>(fields, "closeButton");
}

void WidgetGallery::Start() {
    // Each widget is wired on its own, so one that did not resolve costs only its own label.
    // Listeners are added here and not when the panel is shown again, otherwise a click would be
    // counted once per opening.
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([this] {
            ++clicks;
            ShowClicks();
        });
    if (engine::Slider* s = slider.Get())
        s->onValueChanged.AddListener([this](float v) { ShowSliderValue(v); });
    if (engine::Toggle* t = hintsToggle.Get())
        t->onValueChanged.AddListener([this](bool on) { ShowHints(on); });
    // Only turning on refreshes the label. When the choice moves from one toggle to another, the
    // one going off would otherwise be able to show "none" for a moment.
    for (const auto& handle : sizeToggles)
        if (engine::Toggle* t = handle.Get())
            t->onValueChanged.AddListener([this](bool on) {
                if (on) ShowSize();
            });
    if (engine::InputField* f = field.Get())
        f->onEndEdit.AddListener([this](const std::string& text) { ShowEcho(text); });
    if (engine::ScrollRect* l = list.Get())
        l->onValueChanged.AddListener([this](engine::Vec2) { ShowScroll(); });
    if (engine::Button* b = listTopButton.Get()) b->onClick.AddListener([this] { ScrollToTop(); });
    // The handles were made from live toggles just now, so they are used without the check the
    // stored handles get.
    for (const auto& handle : GridCells(grid.Get()))
        handle->onValueChanged.AddListener([this](bool on) {
            if (on) ShowPicked();
        });
    // Hiding instead of destroying keeps the listeners and the count for the next OpenDebugPanel.
    if (engine::Button* b = closeButton.Get())
        b->onClick.AddListener([this] { GetNode()->SetActive(false); });

    // First states, without the pop.
    SetLabel(clicksLabel.Get(), "Clicks: 0");
    // The echo label gets no first text here: it shows what the layout gave it until the first
    // edit ends.
    if (engine::Slider* s = slider.Get())
        SetLabel(sliderLabel.Get(), "Volume: " + std::to_string(std::lround(s->Value())));
    if (engine::Toggle* t = hintsToggle.Get())
        SetLabel(hintsLabel.Get(), t->IsOn() ? "Hints: On" : "Hints: Off");
    SetLabel(sizeLabel.Get(), "Size: " + CaptionOfOn(sizeToggles));
    SetLabel(gridLabel.Get(), "Picked: " + CaptionOfOn(GridCells(grid.Get())));
    // The content has to be laid out before ShowScroll reads its height, or the scrollbar handle
    // would be sized from a height that does not yet include its children.
    if (engine::ScrollRect* l = list.Get())
        if (engine::Node* content = l->Content()) engine::LayoutRebuilder::ForceRebuild(content);
    ShowScroll();
}

// The label itself is the tween id, so a new pop ends only the pop of the same label. The scale is
// put back to 1 after the kill because an interrupted pop may leave the label at, say, 1.1, and
// the next one would start from there. The sequence then grows to 1.15 and returns to 1.
void WidgetGallery::Punch(engine::Text* label) {
    if (!label) return;
    engine::Node* node = label->GetNode();
    engine::TweenManager::Kill(label);
    node->Rect().SetLocalScale({1, 1});
    engine::Tween::MakeSequence()
        .Append(
            engine::Tween::Scale(node, PunchScale, PunchUpSeconds).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::Scale(node, 1.0f, PunchDownSeconds).SetEase(engine::Ease::InOutQuad))
        .SetId(label)
        .SetLink(node);
}

void WidgetGallery::ShowClicks() {
    if (SetLabel(clicksLabel.Get(), "Clicks: " + std::to_string(clicks))) Punch(clicksLabel.Get());
}

// Halves round away from zero, so 49.5 reads "Volume: 50". There is no pop, as a drag can report
// value after value and each would restart the animation.
void WidgetGallery::ShowSliderValue(float value) {
    SetLabel(sliderLabel.Get(), "Volume: " + std::to_string(std::lround(value)));
}

void WidgetGallery::ShowHints(bool on) {
    if (SetLabel(hintsLabel.Get(), on ? "Hints: On" : "Hints: Off")) Punch(hintsLabel.Get());
}

void WidgetGallery::ShowSize() {
    if (SetLabel(sizeLabel.Get(), "Size: " + CaptionOfOn(sizeToggles))) Punch(sizeLabel.Get());
}

// Ending an edit with the text already shown leaves the label alone, without a pop.
void WidgetGallery::ShowEcho(const std::string& text) {
    const std::string shown = text.empty() ? "Nothing typed yet" : "You typed: " + text;
    if (SetLabel(echoLabel.Get(), shown)) Punch(echoLabel.Get());
}

void WidgetGallery::ShowPicked() {
    if (SetLabel(gridLabel.Get(), "Picked: " + CaptionOfOn(GridCells(grid.Get()))))
        Punch(gridLabel.Get());
}

// Turns the list's position into a percentage and into the handle's vertical anchors. With a view
// 300 high, content 1200 high and a position of 0.4, the label reads 60%, the share is 0.25, the
// bottom is 0.75 * 0.4 = 0.3, and the handle spans 0.3 to 0.55 of the track.
void WidgetGallery::ShowScroll() {
    engine::ScrollRect* l = list.Get();
    engine::Node* content = l ? l->Content() : nullptr;
    if (!content) return;
    // 1 shows the top of the list; pulled past an end it reads as that end.
    const float top = std::clamp(l->VerticalNormalizedPosition(), 0.0f, 1.0f);
    SetLabel(listLabel.Get(), "Scroll: " + std::to_string(std::lround((1 - top) * 100)) + "%");
    engine::Node* handle = scrollbarHandle.Get();
    if (!handle) return;
    const float viewHeight = l->Viewport()->Rect().Size().y;
    const float contentHeight = content->Rect().Size().y;
    // Content that fits gives a handle filling the whole track, and the division is reached only
    // when the content is taller than the view, so an empty list does not divide by zero. Content
    // 20 times the view would give 0.05 and is raised to 0.08.
    const float share =
        contentHeight > viewHeight ? std::max(MinHandleShare, viewHeight / contentHeight) : 1.0f;
    // The handle travels only over the part of the track it does not cover, so its upper edge ends
    // exactly at 1 when the list is at its top.
    const float bottom = (1 - share) * top;
    engine::RectTransform& r = handle->Rect();
    r.SetAnchorMin({0, bottom});
    r.SetAnchorMax({1, bottom + share});
}

// Leftover scrolling is stopped first so that it does not pull against the glide. The component is
// the tween's id, so a second press replaces the running glide and leaves the label pops alone.
// The glide takes the same time from any position.
void WidgetGallery::ScrollToTop() {
    engine::ScrollRect* l = list.Get();
    if (!l) return;
    l->StopMovement();
    engine::TweenManager::Kill(this);
    engine::Tween::To([l] { return l->VerticalNormalizedPosition(); },
                      [l](float v) { l->SetVerticalNormalizedPosition(v); }, 1.0f, ScrollTopSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(l)
        .SetId(this);
}
