/*
 * Runs the editor's side panel. Awake finds the lists under the four pages and wires the buttons;
 * the To... methods then switch layouts through ShowPage and have the list or tab of the new page
 * fill itself. The lists report back through onCategoryListed, which stores the category shown and
 * decides whether the colour and reset buttons apply to it. The colour and reset handlers later
 * act on that stored category, so it has to follow the catalogue. Undo and redo work on whichever
 * history ShownHistory picks, and Update checks that choice anew on every call.
 */
#include "editor_ui/SubMenu.h"

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "character/CharacterSlotStep.h"
#include "core/CommandHistory.h"
#include "editor_ui/BackgroundItems.h"
#include "editor_ui/BackgroundSlots.h"
#include "editor_ui/CharacterSlots.h"
#include "editor_ui/GradationColorPicker.h"
#include "editor_ui/PartsColorSelector.h"
#include "editor_ui/PartsItems.h"
#include "editor_ui/SubMenuTab.h"
#include "editor_ui/Tutorial.h"
#include "editor_ui/UniColorPicker.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "persistence/SaveEvents.h"
#include "platform/UIButton.h"
#include "scene/Background.h"
#include "scene/LockButton.h"
#include "scene/MainCanvas.h"
#include "scene/ManipulationSetting.h"
#include "scene/SceneStepTarget.h"
#include "scene/SelectedObjectMenu.h"

MIMBREL_REGISTER_COMPONENT(SubMenu)

namespace {
// A button that asks the shell for a screen above the editors: the screen's feature listens.
void AskOnClick(UIButton* button, Event<Signal>& asked, bool tellsTutorial = false) {
    if (!button) return;
    button->onPointerClick = [&asked, tellsTutorial] {
        if (tellsTutorial) Tutorial::NotifyButtonPressed();
        asked.Publish({});
    };
}
}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(SubMenu, "",
                      {{"backgroundLockButton", Node},
                       {"allResetButton", Node},
                       {"colorButton", Node},
                       {"miniGameButton", Node},
                       {"optionButton", Node},
                       {"resetButton", Node},
                       {"screenShotButton", Node},
                       {"slideInButton", Node},
                       {"slideOutButton", Node},
                       {"storyButton", Node},
                       {"undoButton", Node, true},
                       {"redoButton", Node, true},
                       {"backgroundSelector", Node},
                       {"characterSelector", Node},
                       {"objectsSelector", Node},
                       {"partsSelector", Node},
                       {"partsTab", Node},
                       {"backgroundTab", Node}})

void SubMenu::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    backgroundLockButton = binder.Find<LockButton>(fields, "backgroundLockButton");
    allResetButton = binder.Find<UIButton>(fields, "allResetButton");
    colorButton = binder.Find<UIButton>(fields, "colorButton");
    miniGameButton = binder.Find<UIButton>(fields, "miniGameButton");
    optionButton = binder.Find<UIButton>(fields, "optionButton");
    resetButton = binder.Find<UIButton>(fields, "resetButton");
    screenShotButton = binder.Find<UIButton>(fields, "screenShotButton");
    slideInButton = binder.Find<UIButton>(fields, "slideInButton");
    slideOutButton = binder.Find<UIButton>(fields, "slideOutButton");
    storyButton = binder.Find<UIButton>(fields, "storyButton");
    undoButton = binder.Find<UIButton>(fields, "undoButton");
    redoButton = binder.Find<UIButton>(fields, "redoButton");
    backgroundSelector = binder.FindNode(fields, "backgroundSelector");
    characterSelector = binder.FindNode(fields, "characterSelector");
    objectsSelector = binder.FindNode(fields, "objectsSelector");
    partsSelector = binder.FindNode(fields, "partsSelector");
    partsTab = binder.Find<SubMenuTab>(fields, "partsTab");
    backgroundTab = binder.Find<SubMenuTab>(fields, "backgroundTab");
}

void SubMenu::Awake() {
    if (engine::Node* page = backgroundSelector.Get())
        backgroundSlots = page->GetComponentInChildren<BackgroundSlots>(true);
    if (engine::Node* page = characterSelector.Get())
        characterSlots = page->GetComponentInChildren<CharacterSlots>(true);
    if (engine::Node* page = partsSelector.Get())
        partsItems = page->GetComponentInChildren<PartsItems>(true);
    if (engine::Node* page = objectsSelector.Get())
        backgroundItems = page->GetComponentInChildren<BackgroundItems>(true);
    // Listing a category is what moves selectedPartType and selectedBackgroundType, so a category
    // listed by code counts just like one the user clicked.
    if (partsItems)
        partsItems->onCategoryListed = [this](int32_t category) {
            OnPartsCategorySelected(static_cast<PartType>(category));
        };
    if (backgroundItems)
        backgroundItems->onCategoryListed = [this](int32_t category) {
            OnBackgroundCategorySelected(static_cast<BackgroundType>(category));
        };
    if (backgroundLockButton)
        backgroundLockButton->onPointerClick = [this] { OnClickedLockButton(); };
    if (allResetButton) allResetButton->onPointerClick = [this] { OnClickedAllResetButton(); };
    if (colorButton) colorButton->onPointerClick = [this] { OnClickedColorButton(); };
    if (resetButton) resetButton->onPointerClick = [this] { OnClickedResetButton(); };
    if (slideInButton) slideInButton->onPointerClick = [this] { SlideIn(); };
    if (slideOutButton) slideOutButton->onPointerClick = [this] { OnClickedSlideOutButton(); };
    if (undoButton) undoButton->onPointerClick = [this] { OnClickedUndoButton(); };
    if (redoButton) redoButton->onPointerClick = [this] { OnClickedRedoButton(); };
    AskOnClick(miniGameButton, ShellEvents::MiniGameAsked);
    // Of the four shell buttons, the option and screenshot buttons tell the tutorial; the
    // mini-game and story buttons leave it running.
    AskOnClick(optionButton, ShellEvents::OptionsAsked, true);
    AskOnClick(screenShotButton, ShellEvents::ScreenShotAsked, true);
    AskOnClick(storyButton, ShellEvents::StoryAsked);
    // A change of any kind other than Character refreshes the background list. The tutorial's
    // sample character, for example, arrives here as a Character change.
    slotListSubscription =
        SaveEvents::SlotListChanged.Subscribe([this](const SlotListChange& change) {
            if (change.kind == SlotKind::Character)
                RefreshCharacterSlots();
            else
                RefreshBackgroundSlots();
        });
    // These five wait for a reason to appear: colour and reset for a listed category, slide-in for
    // a slide out, undo and redo for a step that Update finds. The hidden slide-in button also
    // tells SlideIn that the panel is already in.
    SetShown(colorButton, false);
    SetShown(resetButton, false);
    SetShown(slideInButton, false);
    SetShown(undoButton, false);
    SetShown(redoButton, false);
}

void SubMenu::Start() {
    // Without a lock button in the layout the studio's backgroundLock is set to null here.
    if (MainScene::HasInstance())
        if (MainCanvas* studio = MainCanvas::Studio())
            studio->backgroundLock = backgroundLockButton;
}

void SubMenu::OnDestroy() {
    // Stops a slide still under way, so that no tween goes on moving a node that is being
    // destroyed.
    engine::TweenManager::Kill(GetNode());
}

void SubMenu::Update() {
    // The buttons are worked out afresh from the history, so a new step or a switch between editor
    // and studio needs no notice to this panel. They are set before the key checks, and so stay
    // right while a text field has the keys.
    const CommandHistory* history = ShownHistory();
    SetShown(undoButton, history && history->CanUndo());
    SetShown(redoButton, history && history->CanRedo());
    if (!history || !engine::Input::ControlDown() || !SelectedObjectMenu::DesktopInputFree())
        return;
    // The redo test comes first because Ctrl+Shift+Z also passes the plain Z test below; in the
    // other order it would undo.
    if (engine::Input::GetKeyDown(engine::KeyCode::Y) ||
        (engine::Input::GetKeyDown(engine::KeyCode::Z) && engine::Input::ShiftDown()))
        Step(false);
    else if (engine::Input::GetKeyDown(engine::KeyCode::Z))
        Step(true);
}

// An editing character that exists but is hidden does not count, so the scene may keep one while
// the studio is shown.
bool SubMenu::IsEditingCharacter() {
    const Character* character = MainScene::EditingCharacter();
    return character && character->GetNode()->ActiveInHierarchy();
}

// An open character editor wins and uses the character's own history; in any other case
// ManipulationSetting supplies it. Callers must handle null.
CommandHistory* SubMenu::ShownHistory() const {
    if (!MainScene::HasInstance()) return nullptr;
    if (IsEditingCharacter()) return &MainScene::EditingCharacter()->history;
    return ManipulationSetting::History();
}

void SubMenu::Step(bool undo) {
    CommandHistory* history = ShownHistory();
    if (!history) return;
    if (IsEditingCharacter()) {
        // When there was no step to take, the colour strip and the catalogue are left as they are.
        if (!(undo ? history->Undo() : history->Redo())) return;
        // The colour strip belonged to the part tapped last, which may be off again now.
        if (PartsColorSelector* selector = PartsColorSelector::Instance()) selector->Close(true);
        if (partsTab) partsTab->RefreshCurrentCategoryItems();
        return;
    }
    // The target is read once, before the step, and decides afterwards whether the item list needs
    // listing again. The deselection also comes before the step, so that the selection does not
    // stay on an entity the step may take away; it happens even if no step follows.
    const SceneStepTarget target = ManipulationSetting::Target();
    if (Background* background = target.GetBackground()) background->Deselected();
    if (!(undo ? history->Undo() : history->Redo())) return;
    // A studio target has no item page open, so the list is refreshed only for a background being
    // edited.
    if (!target.GetStudio() && backgroundTab) backgroundTab->RefreshCurrentCategoryItems();
}

// The stored type is what the colour and reset handlers act on. Hair at the front, for example,
// shows both buttons, skin shows colour alone, and a part that is neither skin nor hair shows
// reset alone.
void SubMenu::OnPartsCategorySelected(PartType partType) {
    selectedPartType = partType;
    SetShown(colorButton, partType == PartType::Skin || partType == PartType::HairFront ||
                              partType == PartType::HairBack);
    SetShown(resetButton, partType != PartType::Skin);
}

// The reset button is not touched here; ShowPage hides it whenever a slot list page comes up.
void SubMenu::OnBackgroundCategorySelected(BackgroundType backgroundType) {
    selectedBackgroundType = backgroundType;
    SetShown(colorButton, backgroundType == BackgroundType::Alphabet ||
                              backgroundType == BackgroundType::TextBox);
}

void SubMenu::SlideIn() {
    // The slide-in button doubles as the record of the panel's position: shown means out. A call
    // while the panel is in, or without that button in the layout, does nothing.
    if (!slideInButton || !slideInButton->GetNode()->ActiveSelf()) return;
    // A slide out that is still running must stop first, or two tweens would pull the same x in
    // different directions.
    engine::TweenManager::Kill(GetNode());
    engine::Tween::MoveAnchoredX(GetNode(), 0, SlideSeconds).SetEase(engine::Ease::OutQuad);
    SetShown(slideInButton, false);
    SetShown(slideOutButton, true);
}

void SubMenu::OnClickedSlideOutButton() {
    Tutorial::NotifyButtonPressed();
    engine::TweenManager::Kill(GetNode());
    // The panel moves by its own width: at a width of 400 it goes to x = 400, and SlideIn brings
    // it back to 0.
    engine::Tween::MoveAnchoredX(GetNode(), Rect().SizeDelta().x, SlideSeconds)
        .SetEase(engine::Ease::InQuad);
    // The two buttons swap when the slide begins, not when it ends, so a press halfway turns the
    // panel round.
    SetShown(slideInButton, true);
    SetShown(slideOutButton, false);
}

// Pages are matched by pointer, so a null `page` hides all four.
void SubMenu::ShowPage(engine::Node* page, bool studioTools) {
    for (engine::Node* each : {partsSelector.Get(), characterSelector.Get(), objectsSelector.Get(),
                               backgroundSelector.Get()})
        if (each) each->SetActive(each == page);
    // The cast gives the list one element type, since the lock is declared as a LockButton and the
    // others as UIButton.
    for (UIButton* tool : {static_cast<UIButton*>(backgroundLockButton), miniGameButton,
                           storyButton, screenShotButton, allResetButton})
        SetShown(tool, studioTools);
    // Colour and reset are only hidden here. On an edit page nothing shows them until a category
    // is listed.
    if (studioTools) {
        SetShown(colorButton, false);
        SetShown(resetButton, false);
    }
}

void SubMenu::ToCharacterEditMode() {
    ShowPage(partsSelector.Get(), false);
    if (partsTab) partsTab->OnOpened();
}

// The list is refreshed after its page is shown, which makes up for changes that
// RefreshCharacterSlots skipped while the page was hidden.
void SubMenu::ToCharacterSelectMode() {
    ShowPage(characterSelector.Get(), true);
    if (characterSlots) characterSlots->Refresh();
}

void SubMenu::ToBackgroundEditMode() {
    ShowPage(objectsSelector.Get(), false);
    if (backgroundTab) backgroundTab->OnOpened();
}

void SubMenu::ToBackgroundSelectMode() {
    ShowPage(backgroundSelector.Get(), true);
    if (backgroundSlots) backgroundSlots->Refresh();
}

namespace {
// The page is shown and the main scene's editor interface is up.
bool IsListShown(const engine::WeakHandle<engine::Node>& page) {
    MainScene* mainScene = MainScene::Instance();
    const engine::Canvas* canvas = mainScene ? mainScene->uiCanvas : nullptr;
    return page.Get() && page->ActiveInHierarchy() && canvas &&
           canvas->GetNode()->ActiveInHierarchy();
}
}  // namespace

void SubMenu::RefreshCharacterSlots() {
    if (characterSlots && IsListShown(characterSelector)) characterSlots->Refresh();
}

void SubMenu::RefreshBackgroundSlots() {
    if (backgroundSlots && IsListShown(backgroundSelector)) backgroundSlots->Refresh();
}

void SubMenu::OnClickedLockButton() {
    // The background is told only when the lock reads as locked at the time of the click; a click
    // that leaves it unlocked ends here.
    if (!backgroundLockButton || !backgroundLockButton->IsLocked()) return;
    if (MainCanvas* studio = MainCanvas::Studio())
        if (Background* background = studio->background.Get()) background->OnBackgroundLocked();
}

void SubMenu::OnClickedAllResetButton() {
    if (MainCanvas* studio = MainCanvas::Studio()) studio->ResetAll();
}

void SubMenu::OnClickedColorButton() {
    engine::Node* partsPage = partsSelector.Get();
    // An inactive parts page means the colour is meant for a background item, so the background
    // category chooses the picker's preview.
    if (!partsPage || !partsPage->ActiveSelf()) {
        if (UniColorPicker* picker = UniColorPicker::Instance())
            picker->Open(selectedBackgroundType);
        else
            engine::Log::Warning("SubMenu: the main scene has no free colour picker");
        return;
    }
    MainScene* mainScene = MainScene::Instance();
    const Character* character = mainScene ? mainScene->editingCharacter.Get() : nullptr;
    const bool isHair =
        selectedPartType == PartType::HairFront || selectedPartType == PartType::HairBack;
    // Two-colour hair gets the gradation picker. Skin, plain hair, and two-colour hair without
    // that picker in the scene all fall through to the single-colour picker below.
    if (isHair && character && character->IsEquipGradaitionHair()) {
        if (GradationColorPicker* picker = GradationColorPicker::Instance()) {
            picker->Open();
            return;
        }
        engine::Log::Warning("SubMenu: the main scene has no two-colour hair picker");
    }
    if (UniColorPicker* picker = UniColorPicker::Instance())
        picker->Open(selectedPartType);
    else
        engine::Log::Warning("SubMenu: the main scene has no free colour picker");
}

void SubMenu::OnClickedResetButton() {
    // The reset is handed to Record as a callback and must stay inside it, so that Record can work
    // on both sides of the change. The lambda borrows local variables and is valid for this call
    // alone.
    if (Character* character = MainScene::EditingCharacter())
        CharacterSlotStep::Record(*character, selectedPartType,
                                  [&] { character->ResetPartsItem(selectedPartType); });
    // The list is told even when there was no character to reset.
    if (partsItems) partsItems->OnResetedItem();
}

void SubMenu::SetShown(UIButton* button, bool shown) {
    if (button) button->GetNode()->SetActive(shown);
}
