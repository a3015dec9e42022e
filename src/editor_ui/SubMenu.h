#pragma once

#include "core/Subscription.h"
#include "data/BackgroundType.h"
#include "data/PartType.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class BackgroundItems;
class CommandHistory;
class BackgroundSlots;
class CharacterSlots;
class LockButton;
class PartsItems;
class SubMenuTab;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
}  // namespace engine

// The side panel of the editor: a slot list with the studio's tool buttons in studio mode, or
// a category tab above the item catalogue while an editor is open. It slides out to the side
// and back in.
//
// Layout fields (node names): the lock "backgroundLockButton" (a LockButton), the buttons
// "allResetButton", "colorButton", "miniGameButton", "optionButton", "resetButton",
// "screenShotButton", "slideInButton", "slideOutButton", "storyButton", "undoButton",
// "redoButton" (UIButtons); the pages
// "backgroundSelector", "characterSelector", "objectsSelector", "partsSelector"; the tabs
// "partsTab", "backgroundTab".
class SubMenu : public engine::Component {
  public:
    // Seconds of the slide in and out.
    static constexpr float SlideSeconds = 0.3f;

    const char* TypeName() const override { return "SubMenu"; }

    LockButton* backgroundLockButton = nullptr;
    UIButton* allResetButton = nullptr;
    UIButton* colorButton = nullptr;
    UIButton* miniGameButton = nullptr;
    UIButton* optionButton = nullptr;
    UIButton* resetButton = nullptr;
    UIButton* screenShotButton = nullptr;
    UIButton* slideInButton = nullptr;
    UIButton* slideOutButton = nullptr;
    UIButton* storyButton = nullptr;
    // Take back the last step of the editor or studio shown, and make it again; each shown only
    // while there is a step for it.
    UIButton* undoButton = nullptr;
    UIButton* redoButton = nullptr;
    // The four pages: background slots, character slots, background items, parts.
    engine::WeakHandle<engine::Node> backgroundSelector;
    engine::WeakHandle<engine::Node> characterSelector;
    engine::WeakHandle<engine::Node> objectsSelector;
    engine::WeakHandle<engine::Node> partsSelector;
    // The category tabs of the parts page and of the background items page.
    SubMenuTab* partsTab = nullptr;
    SubMenuTab* backgroundTab = nullptr;
    // The categories shown last.
    BackgroundType selectedBackgroundType = BackgroundType::BackgroundImage;
    PartType selectedPartType = PartType::Skin;
    // The catalogue lists and the slot lists, found under their pages when the panel wakes.
    PartsItems* partsItems = nullptr;
    BackgroundItems* backgroundItems = nullptr;
    BackgroundSlots* backgroundSlots = nullptr;
    CharacterSlots* characterSlots = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons and the lists; hides the colour, reset and slide-in buttons (the panel
    // starts in).
    void Awake() override;
    // Hands the background lock to the studio.
    void Start() override;
    void OnDestroy() override;
    // The undo and redo buttons follow the history shown; Ctrl+Z undoes, Ctrl+Shift+Z and
    // Ctrl+Y redo, unless a text field or a popup takes the keys.
    void Update() override;

    // The parts list listed a category: the colour button for skin and hair, the reset button
    // for every part type but skin.
    void OnPartsCategorySelected(PartType partType);
    // The background list listed a category: the colour button for letters and text boxes.
    void OnBackgroundCategorySelected(BackgroundType backgroundType);
    // Slides the panel in when it is out.
    void SlideIn();
    // Refresh a slot list when its page is shown and the editor's interface is up; otherwise it
    // refreshes when its page is next shown.
    void RefreshCharacterSlots();
    void RefreshBackgroundSlots();
    // The panel's four layouts.
    void ToCharacterEditMode();
    void ToCharacterSelectMode();
    void ToBackgroundEditMode();
    void ToBackgroundSelectMode();

    // Button handlers.
    void OnClickedLockButton();
    void OnClickedColorButton();
    void OnClickedAllResetButton();
    void OnClickedResetButton();
    void OnClickedSlideOutButton();
    void OnClickedUndoButton() { Step(true); }
    void OnClickedRedoButton() { Step(false); }

    // The history of the editor open, or of the studio; null without one.
    CommandHistory* ShownHistory() const;

  private:
    // Undoes (or redoes) a step of the history shown: a selected entity is deselected first,
    // and the catalogue shows what the character or background now wears.
    void Step(bool undo);
    // True while the character editor is open.
    static bool IsEditingCharacter();
    // Shows exactly one of the four pages and sets the studio tool buttons.
    void ShowPage(engine::Node* page, bool studioTools);
    // Shows or hides a button that may be missing from the layout.
    static void SetShown(UIButton* button, bool shown);

    // Refreshes a shown slot list when a record of its kind changed elsewhere.
    Subscription slotListSubscription;
};
