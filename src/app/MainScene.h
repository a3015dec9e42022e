#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "app/IPopup.h"
#include "app/SpinWheelOpenType.h"
#include "core/Singleton.h"
#include "core/Subscription.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataBackground.h"
#include "persistence/SaveDataCharacter.h"

class AnalyticsManager;
class Character;

namespace engine {
class AudioSource;
class Canvas;
class LayoutBinder;
class Node;
}  // namespace engine

// The main scene's controller: brings game data, save data and the studio up in a fixed order,
// holds the objects shared by all editors and the registry of popups, and switches between the
// three modes (studio, character editing, background editing).
//
// Layout fields (node names): "bgmMain", "bgmSub" (audio sources), "editingBackground",
// "uiCanvas" (a canvas), "editingCharacter", "uiCover", "mainCanvas".
class MainScene : public Singleton<MainScene> {
  public:
    const char* TypeName() const override { return "MainScene"; }

    // Phrase keys of the notices about the preference store: changes cannot be kept ("{0}" is
    // the reason), its two reasons, and the saved data shown again.
    static constexpr const char* ChangesNotKeptKey = "Text/ChangesNotKept";
    static constexpr const char* DiskFullKey = "Text/DiskFull";
    static constexpr const char* SavedDataUnavailableKey = "Text/SavedDataUnavailable";
    static constexpr const char* SavedDataBackKey = "Text/SavedDataBack";

    // The editing character of the main scene, or null without one.
    static Character* EditingCharacter();
    // The analytics component on the same object; null when it has none.
    ::AnalyticsManager* AnalyticsManager() const { return analyticsManager.Get(); }
    // Seconds of fixed steps since start or the last rejected spin-wheel offer; -1 = stopped.
    float LastSpinWheelTime() const { return lastSpinWheelTime; }
    void SetLastSpinWheelTime(float seconds) { lastSpinWheelTime = seconds; }
    // Slot id of the character or background being edited; 0 for a new one.
    int32_t SelectedSlotId() const { return selectedSlotId; }
    void SetSelectedSlotId(int32_t slotId) { selectedSlotId = slotId; }

    // The main music and the second music source.
    engine::AudioSource* bgmMain = nullptr;
    engine::AudioSource* bgmSub = nullptr;
    // The background being edited.
    engine::WeakHandle<engine::Node> editingBackground;
    // The canvas of the editor's user interface.
    engine::Canvas* uiCanvas = nullptr;
    // The character being edited.
    engine::WeakHandle<Character> editingCharacter;
    // A full-screen object that catches every touch while shown.
    engine::WeakHandle<engine::Node> uiCover;
    // The main studio canvas.
    engine::WeakHandle<engine::Node> mainCanvas;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Singleton wake, analytics component, asset packages and tables, save data, cover hidden.
    void Awake() override;
    // Language, music, studio mode and the spin-wheel clock.
    void Start() override;
    // Advances the spin-wheel clock.
    void FixedUpdate() override;
    // Watches the preference store (see CheckPrefStore).
    void Update() override;
    // Recounts achieved missions at the end of the frame in which the app regains focus, and
    // tries the preference store again.
    void OnApplicationFocus(bool hasFocus) override;

    // Character editing mode with a saved character, or a fresh one when `slotId` is 0.
    void EditCharacter(int32_t slotId, const SaveDataCharacter* saveData);
    // Background editing mode with a saved background, or a new one when `saveData` is null.
    void EditBackground(int32_t slotId, const SaveDataBackground* saveData);
    // Back to studio mode.
    void EditScene();
    // Asks the edit menu to leave the editor the way its exit button does (menus restored), or
    // just EditScene without one.
    void LeaveEditor();
    // EditCharacter(0, none) and EditBackground(0, none).
    void CreateNewCharacter() { EditCharacter(0, nullptr); }
    void CreateNewBackground() { EditBackground(0, nullptr); }
    // Save the edited character or background into its slot when it has changes.
    void SaveCharacter();
    void SaveBackground();
    // The spin-wheel offer closed: accepted stops the clock, rejected restarts it at 0.
    void OnSpinWheelClosed(bool isAccept);
    // Gives the spin-wheel offer its chance at `openType`; without an offer listening the moment
    // is logged and nothing opens.
    static void OfferSpinWheelByChance(SpinWheelOpenType openType);

    // The questions the editing background answers, registered when it wakes; what the shell
    // only tells it goes through the shell's events.
    struct EditingBackgroundHooks {
        // True when it changed since it was loaded or saved.
        std::function<bool()> isDirty;
        // Stores it into a slot (0: a new one) and returns the slot id it got.
        std::function<int32_t(int32_t slotId)> save;
    };
    void SetEditingBackgroundHooks(EditingBackgroundHooks hooks) {
        editingBackgroundHooks = std::move(hooks);
    }

    // Records `popup` as the popup of class T, replacing an earlier one.
    template <typename T>
    void AddPopup(T* popup) {
        popups[std::type_index(typeid(T))] = engine::WeakHandle<engine::Component>(popup);
    }
    // The popup recorded for class T, or null.
    template <typename T>
    T* GetPopup() const {
        auto it = popups.find(std::type_index(typeid(T)));
        if (it == popups.end()) return nullptr;
        return dynamic_cast<T*>(it->second.Get());
    }

    // The registered popup whose class name (TypeName) is `className`, or null.
    IPopup* FindPopup(std::string_view className) const;

    // Waits for the end of the frame, then tells the features that the focus came back.
    engine::Routine UpdateAchievedMission();

  private:
    // Hides or shows the studio through its event, else every child of the studio canvas.
    void SetMainCanvasChildrenActive(bool active);
    // Shows or hides a node that may be gone.
    static void SetActive(const engine::WeakHandle<engine::Node>& node, bool active);
    // Shows or hides the editing character's object.
    void SetEditingCharacterActive(bool active);
    // While the preference store cannot keep changes, tells the user so once in a notice (the
    // disk is full, or the saved data cannot be opened). A store that could not be opened is
    // tried again when `retry` is set (the app regained focus) and after each failed write; once
    // it opens, the main scene starts again from the loading screen with what it holds, and
    // says so.
    void CheckPrefStore(bool retry);
    // Opens the notice with the phrase of `key` (its "{0}" replaced by the phrase of `reasonKey`
    // when given); false when no notice box is there yet.
    bool OpenNotice(const char* key, const char* reasonKey = nullptr);

    engine::WeakHandle<::AnalyticsManager> analyticsManager;
    // Forwards the analytics events of save data to the analytics component while it is ready.
    Subscription saveDataEventsSubscription;
    EditingBackgroundHooks editingBackgroundHooks;
    float lastSpinWheelTime = 0;
    int32_t selectedSlotId = 0;
    // The popup of each class, filled by the popups when they wake.
    std::unordered_map<std::type_index, engine::WeakHandle<engine::Component>> popups;
    // The store's failed flushes as last seen, when it was last tried again, and whether the
    // user has been told.
    static constexpr double StoreRetrySeconds = 5;
    int seenFailedFlushes = 0;
    double lastStoreRetry = -StoreRetrySeconds;
    bool storeNoticeShown = false;
    // Set when the store opened again and the scene restarts with it: the new scene says so.
    static inline bool storeReopened = false;
};
