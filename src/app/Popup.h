#pragma once

#include "app/IPopup.h"
#include "app/MainScene.h"
#include "app/PopupManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

// Base of every modal window of the main scene; `T` is the concrete popup class. A popup
// registers itself with the main scene when it wakes, hides itself and runs InitializeSelf once;
// Open shows it above its siblings and pushes it onto the open-popup stack, Close hides it and
// takes it off.
template <typename T>
class Popup : public engine::Component, public IPopup {
  public:
    // The popup of class T registered with the main scene, or none.
    static T* Instance() {
        MainScene* mainScene = MainScene::Instance();
        return mainScene ? mainScene->template GetPopup<T>() : nullptr;
    }

    // True between OnOpened and OnClosed.
    bool IsOpened() const { return isOpened; }

    // Registers, hides and initialises the popup. Popup classes that extend it call it first.
    void Awake() override {
        if (MainScene* mainScene = MainScene::Instance())
            mainScene->template AddPopup<T>(static_cast<T*>(this));
        GetNode()->SetActive(false);
        InitializeSelf();
    }

    // Wires the popup's buttons and prepares it, once per run while it is hidden.
    virtual void InitializeSelf() {}

    // Shows the popup above its siblings over its anchors' whole area, then OnOpened.
    void Open() override {
        engine::Node* node = GetNode();
        node->SetActive(true);
        node->SetAsLastSibling();
        node->Rect().SetOffsetMin({0, 0});
        node->Rect().SetOffsetMax({0, 0});
        OnOpened();
    }

    // Marks the popup open and pushes it onto the stack. Overrides call it first.
    virtual void OnOpened() {
        isOpened = true;
        if (PopupManager* manager = PopupManager::Instance()) manager->AddPopup(this);
    }

    // Hides the popup, then OnClosed.
    void Close() override {
        GetNode()->SetActive(false);
        OnClosed();
    }

    // Marks the popup closed and takes it off the stack. Overrides call it first.
    virtual void OnClosed() {
        isOpened = false;
        if (PopupManager* manager = PopupManager::Instance()) manager->RemovePopup(this);
    }

  private:
    bool isOpened = false;
};
