#pragma once

#include "core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class EditMenu;
class EtcMenu;
class MainMenuButton;
class StoreButton;
class SubMenu;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The studio's menu: the character, background and store buttons, the cookie counter with its
// plus button, the random-box button and the etc menu. It switches the sub-menu between the
// slot lists and rearranges the screen when an editor opens or closes.
//
// Layout fields (node names): "editMenu", "etcMenu", "randomBoxButtonObject",
// "randomBoxFreeMark", "characterButton", "backgroundButton", "storeButton", "subMenu",
// "cookie" (a text), "cookiePlusButton" (a UIButton).
class MainMenu : public engine::Component {
  public:
    const char* TypeName() const override { return "MainMenu"; }

    EditMenu* editMenu = nullptr;
    EtcMenu* etcMenu = nullptr;
    // The random-box button's object and its free-draw mark.
    engine::WeakHandle<engine::Node> randomBoxButtonObject;
    engine::WeakHandle<engine::Node> randomBoxFreeMark;
    MainMenuButton* characterButton = nullptr;
    MainMenuButton* backgroundButton = nullptr;
    StoreButton* storeButton = nullptr;
    SubMenu* subMenu = nullptr;
    // Always shows the cookie balance.
    engine::WeakHandle<engine::Text> cookie;
    UIButton* cookiePlusButton = nullptr;

    // The button whose slot list the sub-menu shows in studio mode.
    MainMenuButton* SelectedButton() const { return selectedButton; }
    // Makes `button` the selected one: the one before shows itself deselected, `button`
    // selected, and the sub-menu shows its slot list.
    void SelectButton(MainMenuButton* button);

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Binds the cookie text to the balance and lets the main scene reach the menu.
    void Awake() override;
    // Buttons, the character slot list, the random-box button's width, the marks.
    void Start() override;

    // Back to studio mode from an editor.
    void Open();
    // The new-item dots and the free-draw mark.
    void Refresh();
    // The screen of character or background editing.
    void ToCharacterEditMode();
    void ToBackgroundEditMode();

    // Button handlers.
    void OnClickedCharacterButton();
    void OnClickedBackgroundButton();
    void OnClickedCookiePlusButton();
    void OnClickedRandomBoxButton();

  private:
    // Shows or hides the studio-only parts of the screen: the menu, the etc menu and the
    // random-box button.
    void SetStudioMenusShown(bool shown);

    MainMenuButton* selectedButton = nullptr;
    Subscription cookieSubscription;
    // Rearranges the screen when an editor opens.
    Subscription modeSubscription;
};
