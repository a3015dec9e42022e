#pragma once

#include <functional>
#include <string>

#include "app/Popup.h"
#include "core/Subscription.h"

class BackgroundData;
class Character;
class PartsData;
class UIButton;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

// The shared yes/no box in four kinds: a notice with a close button, a confirmation with yes
// and no, a part purchase with a preview figure wearing the part, and a background or object
// purchase with its picture. The purchase kinds show the user's cookies. The answer's callback
// runs after the box has closed; closing it any other way runs neither.
//
// Layout fields (node names): "characterHolder" (the preview figure is made from the
// "Character" template below it), "imageFrame" (the frame around the pictures of the purchase
// kinds), "backgroundImage", "objectImage", "wallet" (images),
// "title", "messageOnly", "messageWithImage", "walletText" (texts), "closeButton", "noButton",
// "yesButton" (UIButtons).
class MessageBoxYesNo : public Popup<MessageBoxYesNo> {
  public:
    // A parameterless callback; an empty one is skipped.
    using Action = std::function<void()>;
    // Name of the entity template the preview figure is made from.
    static constexpr const char* CharacterTemplateName = "Character";
    // Phrase keys of the title of each kind.
    static constexpr const char* NoticeTitleKey = "Popup/Notice";
    static constexpr const char* ConfirmationTitleKey = "Popup/Confirm";
    static constexpr const char* PurchaseTitleKey = "Popup/Purchase";

    const char* TypeName() const override { return "MessageBoxYesNo"; }

    // The preview figure that wears the part offered for purchase.
    Character* character = nullptr;
    // Picture of a background offered for purchase.
    engine::Image* backgroundImage = nullptr;
    // Icon of an object, letter or text box offered for purchase.
    engine::Image* objectImage = nullptr;
    // The group showing the user's cookies.
    engine::Image* wallet = nullptr;
    // The title on the ribbon.
    engine::Text* title = nullptr;
    // Message line of the text-only kinds and of the purchase kinds.
    engine::Text* messageOnly = nullptr;
    engine::Text* messageWithImage = nullptr;
    // The user's cookie balance.
    engine::Text* walletText = nullptr;
    // Closes the box without any callback.
    UIButton* closeButton = nullptr;
    // Close, then run onReject / onSubmit.
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    // Callbacks of the no and yes buttons for the current opening.
    Action onReject;
    Action onSubmit;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons, binds the wallet to the cookie balance and makes the preview figure.
    void InitializeSelf() override;

    using Popup<MessageBoxYesNo>::Open;
    // Notice: the message and the close button.
    void Open(const std::string& messageText);
    // Confirmation: the message with yes and no.
    void Open(const std::string& messageText, Action submit, Action reject);
    // Part purchase: the preview figure wearing `partsData` in its first colour variation, the
    // wallet, yes and no; no runs nothing.
    void Open(const std::string& messageText, const PartsData& partsData, Action submit);
    // Background or object purchase: its picture, the wallet, yes and no; no runs nothing.
    void Open(const std::string& messageText, const BackgroundData& backgroundData, Action submit);

    // Close, then onReject.
    void OnClickNo();
    // Close, then onSubmit.
    void OnClickYes();

  private:
    // The widgets each kind shows.
    struct Look {
        bool messageOnly = false, messageWithImage = false, wallet = false, character = false,
             backgroundImage = false, objectImage = false, closeButton = false,
             answerButtons = false;
    };
    // Shows and hides the widgets as `look` says and sets the title.
    void Show(const Look& look, const char* titleKey);

    engine::Node* characterHolder = nullptr;
    engine::Node* imageFrame = nullptr;
    Subscription cookieSubscription;
};
