/*
 * Runs one modal box that serves as notice, confirmation and purchase offer. Configure finds the
 * widgets in the layout and InitializeSelf wires the buttons once. Each Open overload with a
 * message then opens the popup, picks the visible widgets through Show and fills in the text or
 * picture. The kinds with answer buttons also store their callbacks, which OnClickNo and
 * OnClickYes run after closing. Widgets, preview figure and callbacks outlive a single opening, so
 * an overload has to set again whatever its own kind uses.
 */
#include "app/MessageBoxYesNo.h"

#include "character/Character.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MessageBoxYesNo)

namespace {

// Shows or hides the node of a widget that may be missing from the layout.
void SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->GetNode()->SetActive(shown);
}

// Sets the text of a label that may be missing from the layout.
void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// The first colour variation of the part in table order, or 0 when it has none.
int32_t FirstColorVariationId(int32_t partsTypeId) {
    const auto& rows = ColorVariationData::ForPart(partsTypeId);
    // Character::Load falls back to the same 0 when no saved colour belongs to a part.
    return rows.empty() ? 0 : rows.front()->ColorVariationId;
}

}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MessageBoxYesNo, "",
                      {{"characterHolder", Node, true},
                       {"imageFrame", Node, true},
                       {"backgroundImage", Node, true},
                       {"objectImage", Node, true},
                       {"wallet", Node, true},
                       {"title", Node, true},
                       {"messageOnly", Node, true},
                       {"messageWithImage", Node, true},
                       {"walletText", Node, true},
                       {"closeButton", Node, true},
                       {"noButton", Node, true},
                       {"yesButton", Node, true}})

void MessageBoxYesNo::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    characterHolder = binder.FindNode(fields, "characterHolder");
    imageFrame = binder.FindNode(fields, "imageFrame");
    backgroundImage = binder.Find<engine::Image>(fields, "backgroundImage");
    objectImage = binder.Find<engine::Image>(fields, "objectImage");
    wallet = binder.Find<engine::Image>(fields, "wallet");
    title = binder.Find<engine::Text>(fields, "title");
    messageOnly = binder.Find<engine::Text>(fields, "messageOnly");
    messageWithImage = binder.Find<engine::Text>(fields, "messageWithImage");
    walletText = binder.Find<engine::Text>(fields, "walletText");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    noButton = binder.Find<UIButton>(fields, "noButton");
    yesButton = binder.Find<UIButton>(fields, "yesButton");
}

void MessageBoxYesNo::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (noButton) noButton->onPointerClick = [this] { OnClickNo(); };
    if (yesButton) yesButton->onPointerClick = [this] { OnClickYes(); };
    // The label is tested once before subscribing, so the callback can use walletText without a
    // check of its own.
    if (SaveData* saveData = SaveData::Instance(); saveData && walletText)
        cookieSubscription = saveData->Cookie.Subscribe(
            [this](int32_t cookies) { walletText->SetText(std::to_string(cookies)); });
    // A missing holder, a missing template, a failed instantiation and a root without a Character
    // all end with a null figure and the one warning below. The box stays usable, because the part
    // purchase skips dressing a figure that is not there.
    if (characterHolder) {
        const nlohmann::json* layout = AssetLoader::GetEntity(CharacterTemplateName);
        engine::Node* root = layout ? engine::LayoutLoader::Instantiate(*layout, characterHolder,
                                                                        CharacterTemplateName)
                                    : nullptr;
        character = root ? root->GetComponent<Character>() : nullptr;
    }
    if (!character)
        engine::Log::WarningF("MessageBoxYesNo: no preview figure from template '{}'",
                              CharacterTemplateName);
}

// Sets each switchable widget on or off on every call, so nothing shown by the previous kind can
// stay visible.
void MessageBoxYesNo::Show(const Look& look, const char* titleKey) {
    SetShown(messageOnly, look.messageOnly);
    SetShown(messageWithImage, look.messageWithImage);
    SetShown(wallet, look.wallet);
    // The frame has no flag of its own and follows the three pictures. A notice sets none of them
    // and hides it, while a part purchase sets `character` and shows it.
    if (imageFrame)
        imageFrame->SetActive(look.character || look.backgroundImage || look.objectImage);
    if (characterHolder) characterHolder->SetActive(look.character);
    SetShown(character, look.character);
    SetShown(backgroundImage, look.backgroundImage);
    SetShown(objectImage, look.objectImage);
    SetShown(closeButton, look.closeButton);
    SetShown(noButton, look.answerButtons);
    SetShown(yesButton, look.answerButtons);
    SetText(title, engine::Services::Get().localization.GetPhrase(titleKey));
}

void MessageBoxYesNo::Open(const std::string& messageText) {
    // Without arguments this is the Popup version, which activates the node and puts the box on
    // the popup stack.
    Open();
    // Designators must follow the order of the fields in Look, and the fields left out stay false,
    // so this kind hides both answer buttons.
    Show({.messageOnly = true, .closeButton = true}, NoticeTitleKey);
    SetText(messageOnly, messageText);
}

void MessageBoxYesNo::Open(const std::string& messageText, Action submit, Action reject) {
    Open();
    Show({.messageOnly = true, .answerButtons = true}, ConfirmationTitleKey);
    SetText(messageOnly, messageText);
    onSubmit = std::move(submit);
    onReject = std::move(reject);
}

void MessageBoxYesNo::Open(const std::string& messageText, const PartsData& partsData,
                           Action submit) {
    Open();
    Show({.messageWithImage = true, .wallet = true, .character = true, .answerButtons = true},
         PurchaseTitleKey);
    SetText(messageWithImage, messageText);
    if (character) {
        // The same figure serves every part purchase. Without the reset, a part offered earlier in
        // another slot would still be worn beside this one.
        character->ResetAllParts();
        character->ChangePartsItem(partsData.PartType, partsData,
                                   FirstColorVariationId(partsData.TypeId));
    }
    onSubmit = std::move(submit);
    // Clears what a confirmation may have left behind, otherwise no would run that older callback.
    onReject = nullptr;
}

void MessageBoxYesNo::Open(const std::string& messageText, const BackgroundData& backgroundData,
                           Action submit) {
    Open();
    // Decides both the widget and the source of the picture: a background image uses ResourceName
    // in backgroundImage, any other type uses IconName in objectImage.
    const bool isPicture = backgroundData.BackgroundType == BackgroundType::BackgroundImage;
    Show({.messageWithImage = true,
          .wallet = true,
          .backgroundImage = isPicture,
          .objectImage = !isPicture,
          .answerButtons = true},
         PurchaseTitleKey);
    SetText(messageWithImage, messageText);
    std::shared_ptr<engine::Sprite> sprite =
        isPicture ? AssetLoader::GetBackgroundImageSprite(backgroundData.ResourceName)
                  : AssetLoader::GetItemIconSprite(backgroundData.IconName);
    // A missing picture is only logged. The null sprite is still assigned below, so the picture of
    // the previous offer does not remain.
    if (!sprite)
        engine::Log::WarningF("MessageBoxYesNo: no picture '{}' for background item {}",
                              isPicture ? backgroundData.ResourceName : backgroundData.IconName,
                              backgroundData.TypeId);
    if (engine::Image* image = isPicture ? backgroundImage : objectImage)
        image->SetSprite(std::move(sprite));
    onSubmit = std::move(submit);
    onReject = nullptr;
}

void MessageBoxYesNo::OnClickNo() {
    // Closing comes first so that a callback may open this same box again; closing afterwards
    // would shut the new opening.
    Close();
    // The local copy keeps the running function alive when it reopens the box and thereby
    // overwrites onReject.
    if (Action reject = onReject) reject();
}

void MessageBoxYesNo::OnClickYes() {
    // Same order and same copy as in OnClickNo. If submit opens a notice in this box, Close takes
    // the box off the stack, submit pushes it again, and the notice is left open.
    Close();
    if (Action submit = onSubmit) submit();
}
