#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {
class Button;
class InputField;
class Node;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace engine

// The widget gallery panel: a showcase of the engine's widgets whose labels say what the user
// just did with each of them (clicks counted, the slider's value, the typed name, the toggles'
// states, the list's scroll position and the picked grid cell), so that automation scripts can
// check every widget by its label. The panel opens from the "open-widget-gallery" debug action
// (src/automation).
//
// Layout fields (node names): "button" and "clicksLabel"; "slider" and "sliderLabel";
// "hintsToggle" and "hintsLabel"; "sizeToggles" (an array of toggles, each with a caption text
// among its children) and "sizeLabel"; "field" and "echoLabel"; "list", "listLabel",
// "listTopButton" and "scrollbarHandle" (a bar whose vertical anchors follow the list);
// "grid" (cells with a toggle and a caption text) and "gridLabel"; "closeButton".
class WidgetGallery : public engine::Component {
  public:
    // Name of the layout in the ui package and of the panel's root node.
    static constexpr const char* LayoutName = "WidgetGallery";
    // Name of the test panel of the app's own widgets (buttons, tabs, toggles, tweens).
    static constexpr const char* WidgetTestLayoutName = "PlatformWidgetTest";
    // Seconds the list takes to glide back to its top.
    static constexpr float ScrollTopSeconds = 0.45f;

    const char* TypeName() const override { return "WidgetGallery"; }

    // Shows the gallery under the main scene's UI canvas, building it the first time; null with
    // a reason in `error` when there is no UI canvas or the layout does not load.
    static engine::Node* Open(std::string& error);
    // Shows the debug panel of layout `layoutName` (the gallery, the app widgets' test panel)
    // under the UI canvas, building it the first time; null with a reason in `error`.
    static engine::Node* OpenDebugPanel(const std::string& layoutName, std::string& error);

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the widgets to their labels and shows their first states.
    void Start() override;

  private:
    void ShowClicks();
    void ShowSliderValue(float value);
    void ShowHints(bool on);
    void ShowSize();
    void ShowEcho(const std::string& text);
    void ShowScroll();
    void ShowPicked();
    // Makes a label pop briefly when its value changes.
    void Punch(engine::Text* label);
    void ScrollToTop();

    engine::WeakHandle<engine::Button> button;
    engine::WeakHandle<engine::Text> clicksLabel;
    engine::WeakHandle<engine::Slider> slider;
    engine::WeakHandle<engine::Text> sliderLabel;
    engine::WeakHandle<engine::Toggle> hintsToggle;
    engine::WeakHandle<engine::Text> hintsLabel;
    std::vector<engine::WeakHandle<engine::Toggle>> sizeToggles;
    engine::WeakHandle<engine::Text> sizeLabel;
    engine::WeakHandle<engine::InputField> field;
    engine::WeakHandle<engine::Text> echoLabel;
    engine::WeakHandle<engine::ScrollRect> list;
    engine::WeakHandle<engine::Text> listLabel;
    engine::WeakHandle<engine::Button> listTopButton;
    engine::WeakHandle<engine::Node> scrollbarHandle;
    engine::WeakHandle<engine::Node> grid;
    engine::WeakHandle<engine::Text> gridLabel;
    engine::WeakHandle<engine::Button> closeButton;

    int clicks = 0;
};
