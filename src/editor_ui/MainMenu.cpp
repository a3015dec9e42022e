/*
 * Runs the studio screen: it wires the buttons, copies the cookie balance into a text and swaps
 * the studio parts for an editor's when a mode change is published. Configure finds the widgets,
 * Awake subscribes, and Start attaches the handlers before it makes the first selection. The
 * character and background clicks go through SelectButton, whose onSelected callback switches the
 * sub-menu, while the store and random box are asked for by published events. The way back from an
 * editor is the edit menu's onExited, which runs Open.
 */
#include "editor_ui/MainMenu.h"

#include <algorithm>
#include <string>

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "editor_ui/EditMenu.h"
#include "editor_ui/EtcMenu.h"
#include "editor_ui/MainMenuButton.h"
#include "editor_ui/StoreButton.h"
#include "editor_ui/SubMenu.h"
#include "editor_ui/Tutorial.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "persistence/LocalDateTime.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MainMenu)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MainMenu, "",
                      {{"editMenu", Node},
                       {"etcMenu", Node},
                       {"randomBoxButtonObject", Node},
                       {"randomBoxFreeMark", Node},
                       {"characterButton", Node},
                       {"backgroundButton", Node},
                       {"storeButton", Node},
                       {"subMenu", Node},
                       {"cookie", Node},
                       {"cookiePlusButton", Node}})

void MainMenu::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    editMenu = binder.Find<EditMenu>(fields, "editMenu");
    etcMenu = binder.Find<EtcMenu>(fields, "etcMenu");
    randomBoxButtonObject = binder.FindNode(fields, "randomBoxButtonObject");
    randomBoxFreeMark = binder.FindNode(fields, "randomBoxFreeMark");
    characterButton = binder.Find<MainMenuButton>(fields, "characterButton");
    backgroundButton = binder.Find<MainMenuButton>(fields, "backgroundButton");
    storeButton = binder.Find<StoreButton>(fields, "storeButton");
    subMenu = binder.Find<SubMenu>(fields, "subMenu");
    cookie = binder.Find<engine::Text>(fields, "cookie");
    cookiePlusButton = binder.Find<UIButton>(fields, "cookiePlusButton");
}

void MainMenu::Awake() {
    if (SaveData* saveData = SaveData::Instance())
        cookieSubscription = saveData->Cookie.Subscribe([this](int32_t value) {
            // The text is held weakly and looked up at each change, so a balance that changes
            // after the text is gone is simply not shown.
            if (engine::Text* text = cookie.Get()) text->SetText(std::to_string(value));
        });
    if (MainScene::HasInstance())
        modeSubscription = ShellEvents::ModeChanged.Subscribe([this](const SceneMode& mode) {
            // Other modes are ignored here; the return to the studio comes through onExited below,
            // not through this event.
            if (mode == SceneMode::CharacterEditing) ToCharacterEditMode();
            if (mode == SceneMode::BackgroundEditing) ToBackgroundEditMode();
        });
    if (editMenu) editMenu->onExited = [this] { Open(); };
}

void MainMenu::Start() {
    // The cast gives the braced list a single element type, without which the loop would not
    // compile. A null store button stays null through it and is skipped.
    for (MainMenuButton* button :
         {characterButton, backgroundButton, static_cast<MainMenuButton*>(storeButton)})
        if (button) button->Initialize();
    if (characterButton) {
        characterButton->onPointerClick = [this] { OnClickedCharacterButton(); };
        // The slot list hangs on the selection and not on the click, so the selections made by
        // Start and Open switch the sub-menu too.
        characterButton->onSelected = [this] {
            if (subMenu) subMenu->ToCharacterSelectMode();
        };
    }
    if (backgroundButton) {
        backgroundButton->onPointerClick = [this] { OnClickedBackgroundButton(); };
        backgroundButton->onSelected = [this] {
            if (subMenu) subMenu->ToBackgroundSelectMode();
        };
    }
    // This handler does not call SelectButton, so a press here leaves the character or background
    // button as the selected one.
    if (storeButton) storeButton->onPointerClick = [] { Tutorial::NotifyButtonPressed(); };
    if (cookiePlusButton)
        cookiePlusButton->onPointerClick = [this] { OnClickedCookiePlusButton(); };
    if (engine::Node* randomBox = randomBoxButtonObject.Get())
        if (UIButton* button = randomBox->GetComponent<UIButton>())
            button->onPointerClick = [this] { OnClickedRandomBoxButton(); };
    // Has to come after onSelected is set above, or the sub-menu would not be switched to the
    // character list at the start.
    SelectButton(characterButton);
    if (engine::Node* randomBox = randomBoxButtonObject.Get()) {
        const engine::CanvasScaler* scaler =
            GetNode()->GetComponentInParent<engine::CanvasScaler>();
        // Stretches the random-box button to the menu's right edge, counting the safe area's left
        // inset. The inset is scaled from screen to canvas units: 100 on a 2400 wide screen with a
        // 1920 reference gives 100 * 0.8 = 80, and a menu at x 20 that is 300 wide then makes the
        // button 80 + 20 + 300 = 400 wide. Without a scaler the reference is 1920.
        const float referenceWidth = scaler ? scaler->ReferenceResolution().x : 1920.0f;
        // At least 1, since the width is a divisor below.
        const float screenWidth = static_cast<float>(std::max(1, engine::Screen::Width()));
        const float width = engine::Screen::SafeArea().x * (referenceWidth / screenWidth) +
                            Rect().AnchoredPosition().x + Rect().SizeDelta().x;
        randomBox->Rect().SetSizeDelta({width, randomBox->Rect().SizeDelta().y});
    }
    Refresh();
}

void MainMenu::Open() {
    SetStudioMenusShown(true);
    if (MainScene* mainScene = MainScene::Instance()) mainScene->EditScene();
    // Selects the same button again on purpose: nothing is deselected, but its onSelected runs and
    // takes the sub-menu from its edit mode back to the slot list.
    SelectButton(selectedButton);
    Refresh();
}

void MainMenu::SelectButton(MainMenuButton* button) {
    if (!button) return;
    // Skipped when the button is already selected, so its mark is not hidden just before it is
    // shown again.
    if (selectedButton && selectedButton != button) selectedButton->OnDeselected();
    selectedButton = button;
    button->OnSelected();
}

void MainMenu::Refresh() {
    if (characterButton) characterButton->Refresh();
    if (backgroundButton) backgroundButton->Refresh();
    // Without save data the mark is hidden. After a draw on day 100 it shows from day 101 on, but
    // not later on day 100, nor if the clock is set back to day 99.
    const SaveData* saveData = SaveData::Instance();
    // The daily free draw is due when today is later than the day of the last free draw.
    const bool freeDraw =
        saveData && LocalDateTime::Now().DayNumber() > saveData->LastFreeRandomBoxDate.DayNumber();
    if (engine::Node* mark = randomBoxFreeMark.Get()) mark->SetActive(freeDraw);
}

void MainMenu::ToCharacterEditMode() {
    if (editMenu) editMenu->Open();
    // This deactivates the menu's own node as well; the call still runs to its end and switches
    // the sub-menu.
    SetStudioMenusShown(false);
    if (subMenu) subMenu->ToCharacterEditMode();
}

void MainMenu::ToBackgroundEditMode() {
    if (editMenu) editMenu->Open();
    SetStudioMenusShown(false);
    if (subMenu) subMenu->ToBackgroundEditMode();
}

void MainMenu::OnClickedCharacterButton() {
    Tutorial::NotifyButtonPressed();
    SelectButton(characterButton);
    // Slides in after the selection, so the sub-menu has already been told which list to show.
    if (subMenu) subMenu->SlideIn();
    MainScene::OfferSpinWheelByChance(SpinWheelOpenType::SelectCharacterMenu);
}

void MainMenu::OnClickedBackgroundButton() {
    Tutorial::NotifyButtonPressed();
    SelectButton(backgroundButton);
    if (subMenu) subMenu->SlideIn();
    MainScene::OfferSpinWheelByChance(SpinWheelOpenType::SelectBackgroundMenu);
}

void MainMenu::OnClickedCookiePlusButton() {
    ShellEvents::StoreAsked.Publish(StoreTab::Cookie);
}

void MainMenu::OnClickedRandomBoxButton() {
    ShellEvents::RandomBoxAsked.Publish({});
}

void MainMenu::SetStudioMenusShown(bool shown) {
    if (engine::Node* randomBox = randomBoxButtonObject.Get()) randomBox->SetActive(shown);
    if (etcMenu) etcMenu->GetNode()->SetActive(shown);
    // The menu hides itself along with the other parts, so it is brought back from outside, by the
    // edit menu's callback to Open.
    GetNode()->SetActive(shown);
}
