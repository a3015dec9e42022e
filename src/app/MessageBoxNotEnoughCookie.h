#pragma once

#include <functional>
#include <string>

#include "app/Popup.h"

class UIButton;

namespace engine {
class Node;
class Text;
}  // namespace engine

// The box for too few cookies: says so, offers cookies in an add-on row sized to its localised
// label, and leads either to the caller's offer (yes), the store's cookie tab, or away (no).
// Closing it without the yes button runs nothing.
//
// Layout fields (node names): "addonLayout" (the add-on row), "buyCookie", "messageOnly"
// (texts), "noButton", "yesButton", "storeButton" (UIButtons).
class MessageBoxNotEnoughCookie : public Popup<MessageBoxNotEnoughCookie> {
  public:
    // A parameterless callback; an empty one is skipped.
    using Action = std::function<void()>;
    // Width of the add-on row beyond its label: the pictures and margins on both sides.
    static constexpr float AddonMargin = 300;

    const char* TypeName() const override { return "MessageBoxNotEnoughCookie"; }

    // The add-on row that offers cookies.
    engine::Node* addonLayout = nullptr;
    // The label inside the add-on row.
    engine::Text* buyCookie = nullptr;
    // The message text.
    engine::Text* messageOnly = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    UIButton* storeButton = nullptr;
    // The yes button's callback for the current opening.
    Action onSubmit;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons.
    void InitializeSelf() override;

    using Popup<MessageBoxNotEnoughCookie>::Open;
    // Shows `messageText`, fits the add-on row to its label and keeps `submit` for yes.
    void Open(const std::string& messageText, Action submit);

    // Close.
    void OnClickNo();
    // Close, then onSubmit.
    void OnClickYes();
    // Close, then the store on its cookie tab.
    void OnClickStore();
};
