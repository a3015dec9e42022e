/*
 * Tracks open popups in a stack that decides who answers the back key. Opening and closing a popup
 * lead to AddPopup and RemovePopup, which also switch the main scene's quit handler. Update closes
 * the top popup on a key release.
 */
#include "app/PopupManager.h"

#include <algorithm>

#include "app/MainScene.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"

MIMBREL_REGISTER_COMPONENT(PopupManager)

void PopupManager::AddPopup(IPopup* popup) {
    if (openedPopups.empty()) SetQuitHandlerEnabled(false);
    openedPopups.push_back(popup);
}

void PopupManager::RemovePopup(IPopup* popup) {
    auto it = std::find(openedPopups.begin(), openedPopups.end(), popup);
    if (it != openedPopups.end()) openedPopups.erase(it);
    if (openedPopups.empty() && !quitHandlerHeld) SetQuitHandlerEnabled(true);
}

void PopupManager::SetQuitHandlerHeld(bool held) {
    quitHandlerHeld = held;
    // Releasing the hold while a popup is open keeps the handler off; RemovePopup enables it once
    // the stack empties.
    SetQuitHandlerEnabled(!held && openedPopups.empty());
}

void PopupManager::Update() {
    if (!engine::Services::Get().appInfo.HasBackKey()) return;
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape) || openedPopups.empty()) return;
    backKeyFrame = engine::Time::FrameCount();
    openedPopups.back()->Close();
}

bool PopupManager::IsBackKeyTakenThisFrame() {
    // Closing the last popup empties the stack, so the recorded frame still marks the key as used.
    return !openedPopups.empty() || backKeyFrame == engine::Time::FrameCount();
}

void PopupManager::SetQuitHandlerEnabled(bool enabled) {
    if (!MainScene::HasInstance()) return;
    engine::Node* node = MainScene::Instance()->GetNode();
    for (const auto& component : node->Components())
        if (std::string_view(component->TypeName()) == QuitHandlerTypeName)
            component->SetEnabled(enabled);
}
