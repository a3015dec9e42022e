/*
 * Runs the bar of the character and background editors: saving, leaving and the question about
 * unsaved changes. Open shows the bar, Update sets the buttons from the state of the edited
 * object, and the ways out through the exit button, back key, shell event and window close end in
 * Exit. The dirty flags live on the edited character or background, so this class reads them
 * through MainScene instead of keeping its own. While the bar is shown it holds the popup
 * manager's quit handler; Open takes the hold and Exit gives it back, so the two must stay paired.
 */
#include "editor_ui/EditMenu.h"

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "app/PopupManager.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "editor_ui/PartsColorSelector.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "platform/UIButton.h"
#include "scene/Background.h"
#include "scene/SelectedObjectMenu.h"

MIMBREL_REGISTER_COMPONENT(EditMenu)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(EditMenu, "",
                      {{"partsColorSelector", Node},
                       {"exitButton", Node},
                       {"saveButton", Node},
                       {"characterPictureButton", Node}})

void EditMenu::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    partsColorSelector = binder.Find<PartsColorSelector>(fields, "partsColorSelector");
    exitButton = binder.Find<UIButton>(fields, "exitButton");
    saveButton = binder.Find<UIButton>(fields, "saveButton");
    characterPictureButton = binder.Find<UIButton>(fields, "characterPictureButton");
}

void EditMenu::Awake() {
    if (exitButton) exitButton->onPointerClick = [this] { OnClickedExitButton(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnClickedSaveButton(); };
    if (characterPictureButton)
        characterPictureButton->onPointerClick = [] {
            ShellEvents::CharacterPictureAsked.Publish(Signal{});
        };
    if (MainScene::HasInstance())
        leaveSubscription =
            ShellEvents::LeaveEditorAsked.Subscribe([this](const Signal&) { Exit(); });
    // The guard stays registered while the bar is hidden, so OnCloseRequested has to let a close
    // pass in that state.
    closeGuard =
        engine::Application::Instance().AddCloseGuard([this] { return OnCloseRequested(); });
    GetNode()->SetActive(false);
}

void EditMenu::OnDestroy() {
    // The guard's callback captures this menu, so it must not outlive it.
    engine::Application::Instance().RemoveCloseGuard(closeGuard);
}

void EditMenu::Update() {
    const bool dirty = IsEditingDirty();
    if (saveButton) saveButton->GetNode()->SetActive(dirty);
    if (characterPictureButton) characterPictureButton->GetNode()->SetActive(IsEditingCharacter());
    // A back key already used by a popup in this frame is ignored here; otherwise one press would
    // close the popup and leave the editor too.
    if (engine::Services::Get().appInfo.HasBackKey() &&
        engine::Input::GetKeyUp(engine::KeyCode::Escape) &&
        !PopupManager::IsBackKeyTakenThisFrame())
        OnClickedExitButton();
    else if (dirty && engine::Input::GetKeyDown(engine::KeyCode::S) &&
             engine::Input::ControlDown() && SelectedObjectMenu::DesktopInputFree())
        Save();
}

bool EditMenu::OnCloseRequested() {
    if (!GetNode()->ActiveInHierarchy() || !IsEditingDirty()) return true;
    MainScene* mainScene = MainScene::Instance();
    MessageBoxYesNo* box = mainScene ? mainScene->GetPopup<MessageBoxYesNo>() : nullptr;
    // Without the box there is no way to ask: the changes go as they would with no answer.
    if (!box) return true;
    // Both answers call Exit before Quit. Exit hides this bar, so a guard asked again by the quit
    // request answers true instead of putting the question a second time. False below keeps the
    // window open until then.
    box->Open(
        engine::Services::Get().localization.GetPhrase(ConfirmSaveKey),
        [this] {
            SaveAndExit();
            Quit();
        },
        [this] {
            Exit();
            Quit();
        });
    return false;
}

void EditMenu::Quit() {
    engine::Services::Get().desktop.RequestQuit();
}

void EditMenu::Open() {
    // Hidden until the next Update reads the dirty flag, so the state of an earlier session does
    // not show.
    if (saveButton) saveButton->GetNode()->SetActive(false);
    GetNode()->SetActive(true);
    PopupManager::SetQuitHandlerHeld(true);
}

void EditMenu::OnClickedExitButton() {
    // The save button's visibility, set by Update, serves as the unsaved-changes flag here. A
    // layout without that button leaves at once, with no question.
    if (!saveButton || !saveButton->GetNode()->ActiveSelf()) {
        Exit();
        return;
    }
    MainScene* mainScene = MainScene::Instance();
    MessageBoxYesNo* box = mainScene ? mainScene->GetPopup<MessageBoxYesNo>() : nullptr;
    // With no box to ask in, the editor stays open and the changes are kept.
    if (!box) return;
    box->Open(
        engine::Services::Get().localization.GetPhrase(ConfirmSaveKey), [this] { SaveAndExit(); },
        [this] { Exit(); });
}

void EditMenu::Save() {
    MainScene* mainScene = MainScene::Instance();
    if (!mainScene) return;
    if (IsEditingCharacter())
        mainScene->SaveCharacter();
    else
        mainScene->SaveBackground();
}

void EditMenu::SaveAndExit() {
    // Save comes first because it picks character or background by what is active in the scene,
    // which leaving may change.
    Save();
    Exit();
}

void EditMenu::Exit() {
    // The kind of editor is read before onExited runs, since that callback returns to the studio
    // and may hide the character that IsEditingCharacter looks at.
    MainScene::OfferSpinWheelByChance(IsEditingCharacter() ? SpinWheelOpenType::ExitEditCharacter
                                                           : SpinWheelOpenType::ExitEditBackground);
    GetNode()->SetActive(false);
    if (onExited) onExited();
    if (partsColorSelector) partsColorSelector->Close(false);
    PopupManager::SetQuitHandlerHeld(false);
}

bool EditMenu::IsEditingCharacter() {
    MainScene* mainScene = MainScene::Instance();
    Character* character = mainScene ? mainScene->editingCharacter.Get() : nullptr;
    // A character that is still referenced but hidden does not count, so the background is looked
    // at instead.
    return character && character->GetNode()->ActiveInHierarchy();
}

bool EditMenu::IsEditingDirty() {
    MainScene* mainScene = MainScene::Instance();
    if (!mainScene) return false;
    // The character wins when both are present: an unchanged character gives false even if the
    // background is dirty.
    if (IsEditingCharacter()) return mainScene->editingCharacter->IsDirty;
    engine::Node* node = mainScene->editingBackground.Get();
    const Background* background = node ? node->GetComponent<Background>() : nullptr;
    return background && node->ActiveInHierarchy() && background->IsDirty;
}
