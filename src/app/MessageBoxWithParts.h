#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Popup.h"

class UIButton;

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// A yes/no box that shows one or two item pictures, optionally with a bonus badge. The answer's
// callback runs after the box has closed; closing it any other way runs neither.
//
// Layout fields (node names): "bonus", "item1", "item2" (images), "message" (a text),
// "noButton", "yesButton" (UIButtons).
class MessageBoxWithParts : public Popup<MessageBoxWithParts> {
  public:
    // A parameterless callback; an empty one is skipped.
    using Action = std::function<void()>;
    // Scale of the item pictures.
    static constexpr float ItemScale = 1.25f;

    const char* TypeName() const override { return "MessageBoxWithParts"; }

    // The bonus badge.
    engine::Image* bonus = nullptr;
    // The first and second item pictures.
    engine::Image* item1 = nullptr;
    engine::Image* item2 = nullptr;
    engine::Text* message = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    // Callbacks of the no and yes buttons for the current opening.
    Action onReject;
    Action onSubmit;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons.
    void InitializeSelf() override;

    using Popup<MessageBoxWithParts>::Open;
    // Shows the first two of `sprites` (the second picture hidden when there is one), the
    // message and, when `isBonus`, the bonus badge; keeps the callbacks.
    void Open(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
              const std::string& messageText, bool isGradationColor, bool isBonus, Action submit,
              Action reject);

    // Close, then onReject.
    void OnClickNo();
    // Close, then onSubmit.
    void OnClickYes();
};
