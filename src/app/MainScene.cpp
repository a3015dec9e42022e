/*
 * Runs the studio's main scene: wakes save data, switches between studio, character and background
 * editing, stores what was edited, and watches whether preferences can be kept. Awake loads the
 * save data whose options Start reads before it announces the scene. The edit methods set the
 * selected slot id, and the save methods hand it on and replace it with the id they get back.
 * Other features are reached through ShellEvents, and where a publish returns false this class
 * does the work itself or only logs. CheckPrefStore runs on each update and on regained focus, and
 * may discard save data and load the scenes again.
 */
#include "app/MainScene.h"

#include "app/GlobalConfig.h"
#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "app/StartScene.h"
#include "character/Character.h"
#include "data/AssetLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/AnalyticsManager.h"

MIMBREL_REGISTER_COMPONENT(MainScene)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MainScene, "",
                      {{"bgmMain", Node, true},
                       {"bgmSub", Node, true},
                       {"editingBackground", Node, true},
                       {"uiCanvas", Node, true},
                       {"editingCharacter", Node, true},
                       {"uiCover", Node, true},
                       {"mainCanvas", Node, true}})

Character* MainScene::EditingCharacter() {
    MainScene* mainScene = Instance();
    // The handle is weak, so this also turns null once the character is destroyed; ask again
    // rather than keep the pointer.
    return mainScene ? mainScene->editingCharacter.Get() : nullptr;
}

void MainScene::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    bgmMain = binder.Find<engine::AudioSource>(fields, "bgmMain");
    bgmSub = binder.Find<engine::AudioSource>(fields, "bgmSub");
    editingBackground = binder.FindNode(fields, "editingBackground");
    uiCanvas = binder.Find<engine::Canvas>(fields, "uiCanvas");
    editingCharacter = binder.Find<Character>(fields, "editingCharacter");
    uiCover = binder.FindNode(fields, "uiCover");
    mainCanvas = binder.FindNode(fields, "mainCanvas");
}

void MainScene::Awake() {
    Singleton<MainScene>::Awake();
    analyticsManager = GetNode()->GetComponent<::AnalyticsManager>();
    AssetLoader::Initialize();
    if (SaveData* saveData = SaveData::Instance()) {
        // Subscribing before Load lets events raised during loading reach the handler too.
        saveDataEventsSubscription =
            saveData->AnalyticsEvents.Subscribe([this](const SaveData::AnalyticsEvent& event) {
                ::AnalyticsManager* analytics = analyticsManager.Get();
                // Events that arrive before analytics is initialized are dropped, not queued.
                if (!analytics || !analytics->AnalyticsInitialized()) return;
                analytics->SendEvent(event.name, {{event.parameter, event.value}});
            });
        saveData->Load();
    }
    SetActive(uiCover, false);
}

void MainScene::Start() {
    if (GlobalConfig* config = GlobalConfig::Instance(); config && config->IsUseSystemLanguage())
        engine::Services::Get().localization.SetLanguage("");
    SaveData* saveData = SaveData::Instance();
    // Needs the options loaded in Awake; without save data the music stays off.
    if (saveData && saveData->option.sound && bgmMain) bgmMain->Play();
    ShellEvents::StudioSetUpAsked.Publish({});
    if (Character* character = editingCharacter.Get()) character->ResetAllParts();
    SetEditingCharacterActive(false);
    SetActive(editingBackground, false);
    lastSpinWheelTime = 0;
    // Published last, so listeners find the editing objects hidden and the clock at 0.
    ShellEvents::MainSceneStarted.Publish({});
}

void MainScene::FixedUpdate() {
    // Exact comparison works because OnSpinWheelClosed assigns -1.0f itself. Any other value keeps
    // counting, so setting 0 restarts a stopped clock.
    if (lastSpinWheelTime != -1.0f) lastSpinWheelTime += engine::Time::FixedDeltaTime();
}

void MainScene::Update() {
    CheckPrefStore(false);
}

void MainScene::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    StartCoroutine(UpdateAchievedMission());
    CheckPrefStore(true);
}

void MainScene::CheckPrefStore(bool retry) {
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    // The flag is static and so outlives the scene that set it. It stays set until a notice box is
    // registered, which may take some frames, and is handled before the early returns below
    // because a working store leaves at the first one.
    if (storeReopened && OpenNotice(SavedDataBackKey)) storeReopened = false;
    // A failed write asks for a retry at most every few seconds, so that a blocked store is not
    // opened (and logged) again at every write.
    const int failedFlushes = prefs.FailedFlushCount();
    const double now = engine::Time::RealtimeSinceStartup();
    // lastStoreRetry starts at -5, so a first failure at 2 s is retried at once (2 + 5 >= 5).
    // Another at 4 s waits, as only 2 s have passed; seenFailedFlushes is left unchanged then, so
    // the difference remains and the retry comes at 7 s.
    if (failedFlushes != seenFailedFlushes && now - lastStoreRetry >= StoreRetrySeconds) {
        seenFailedFlushes = failedFlushes;
        retry = true;
    }
    // A retry on regained focus restarts the waiting time as well.
    if (retry) lastStoreRetry = now;
    const engine::PrefStore::Failure failure = prefs.LastFailure();
    if (failure == engine::PrefStore::Failure::None) return;
    // A store that is persistent or read-only is not reopened, and neither is one outside a retry;
    // these cases go on to the notice, as does a failed Reopen.
    if (retry && !prefs.IsPersistent() && !prefs.IsReadOnly() && prefs.Reopen()) {
        engine::Log::Warning(
            "MainScene: the preference store opened; the main scene starts again with it");
        storeReopened = true;
        // At the start of the next frame, outside every update: save data is made afresh and
        // the scenes load as at start.
        engine::Services::Get().dispatcher.Post([] {
            // Destroyed immediately, so that the old save data is gone before the scene load below
            // is requested. The lambda captures nothing and so does not depend on this scene still
            // existing.
            if (SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr)
                engine::Node::DestroyImmediate(saveData->GetNode());
            engine::World::Instance().LoadScene(StartScene::NextSceneName);
        });
        return;
    }
    if (storeNoticeShown) return;
    // Stays false while no box is registered, so the notice is tried again on later updates and
    // then shown once per scene instance.
    storeNoticeShown = OpenNotice(ChangesNotKeptKey, failure == engine::PrefStore::Failure::DiskFull
                                                         ? DiskFullKey
                                                         : SavedDataUnavailableKey);
}

bool MainScene::OpenNotice(const char* key, const char* reasonKey) {
    MessageBoxYesNo* box = GetPopup<MessageBoxYesNo>();
    if (!box) return false;
    engine::Localization& localization = engine::Services::Get().localization;
    std::string text = localization.GetPhrase(key);
    if (reasonKey) {
        // Replaces the three characters of the first "{0}" only: "Not kept: {0}" has it at index
        // 10 and becomes "Not kept: disk full". A phrase without the mark is shown unchanged.
        if (const size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, localization.GetPhrase(reasonKey));
    }
    box->Open(text);
    return true;
}

engine::Routine MainScene::UpdateAchievedMission() {
    co_await engine::WaitForEndOfFrame{};
    ShellEvents::FocusRegained.Publish({});
}

void MainScene::EditCharacter(int32_t slotId, const SaveDataCharacter* saveData) {
    SetMainCanvasChildrenActive(false);
    ShellEvents::EditingBackgroundResetAsked.Publish({});
    SetActive(editingBackground, true);
    SetEditingCharacterActive(true);
    // Set before ModeChanged is published, so listeners that read SelectedSlotId get the new slot.
    selectedSlotId = slotId;
    if (Character* character = editingCharacter.Get()) {
        // A slot id without a record also gives a fresh character, yet the id is kept and the next
        // save goes to that slot.
        if (slotId != 0 && saveData)
            character->Load(*saveData);
        else
            character->ResetAllParts();
    }
    ShellEvents::ModeChanged.Publish(SceneMode::CharacterEditing);
    OfferSpinWheelByChance(SpinWheelOpenType::EnterEditCharacter);
}

void MainScene::EditBackground(int32_t slotId, const SaveDataBackground* saveData) {
    SetMainCanvasChildrenActive(false);
    if (Character* character = editingCharacter.Get()) character->ResetAllParts();
    SetActive(editingBackground, true);
    selectedSlotId = slotId;
    // Asked once the background is shown and the slot id set; a null record is passed on as it is.
    ShellEvents::EditingBackgroundLoadAsked.Publish(saveData);
    ShellEvents::ModeChanged.Publish(SceneMode::BackgroundEditing);
    OfferSpinWheelByChance(SpinWheelOpenType::EnterEditBackground);
}

// Keeps the selected slot id and the character's parts; the next edit call replaces both.
void MainScene::EditScene() {
    SetMainCanvasChildrenActive(true);
    SetEditingCharacterActive(false);
    SetActive(editingBackground, false);
    ShellEvents::ModeChanged.Publish(SceneMode::Studio);
}

void MainScene::LeaveEditor() {
    if (!ShellEvents::LeaveEditorAsked.Publish({})) EditScene();
}

void MainScene::SaveCharacter() {
    Character* character = editingCharacter.Get();
    SaveData* saveData = SaveData::Instance();
    // Without changes nothing is written and no mission progress is reported.
    if (!character || !character->IsDirty || !saveData) return;
    ShellEvents::MissionProgress.Publish(MissionKind::SaveCharacter);
    SaveDataCharacter record = character->GetSaveData();
    record.slotId = selectedSlotId;
    const SaveDataCharacter stored = saveData->SaveCharacterSlot(record);
    // A new character starts with slot 0; if saving returns 7, the next save passes 7 and updates
    // that slot instead of adding another.
    selectedSlotId = stored.slotId;
    character->SetDescription(stored.name, stored.description);
    // Cleared after SetDescription, so the character counts as unchanged whatever that call does
    // to the flag.
    character->IsDirty = false;
}

void MainScene::SaveBackground() {
    // Until the background has registered its hooks, saving does nothing.
    if (!editingBackgroundHooks.isDirty || !editingBackgroundHooks.isDirty()) return;
    ShellEvents::MissionProgress.Publish(MissionKind::SaveBackground);
    if (editingBackgroundHooks.save) selectedSlotId = editingBackgroundHooks.save(selectedSlotId);
    ShellEvents::StudioBackgroundSaved.Publish({});
}

void MainScene::OnSpinWheelClosed(bool isAccept) {
    lastSpinWheelTime = isAccept ? -1.0f : 0.0f;
}

void MainScene::OfferSpinWheelByChance(SpinWheelOpenType openType) {
    if (ShellEvents::SpinWheelMoment.Publish(openType)) return;
    engine::Log::InfoF("Spin-wheel chance {}: no spin-wheel offer yet",
                       SpinWheelOpenTypeName(openType));
}

IPopup* MainScene::FindPopup(std::string_view className) const {
    // Unlike GetPopup this scans the registry, comparing names by content. Entries whose popup is
    // gone are skipped, and a matching component that is no IPopup gives null.
    for (const auto& entry : popups)
        if (engine::Component* component = entry.second.Get())
            if (className == component->TypeName()) return dynamic_cast<IPopup*>(component);
    return nullptr;
}

void MainScene::SetMainCanvasChildrenActive(bool active) {
    // When a listener takes the request, the canvas children are left untouched, so the two ways
    // never mix.
    if (ShellEvents::StudioShownAsked.Publish(active)) return;
    engine::Node* canvas = mainCanvas.Get();
    if (!canvas) return;
    for (const auto& child : canvas->Children()) child->SetActive(active);
}

void MainScene::SetEditingCharacterActive(bool active) {
    if (Character* character = editingCharacter.Get()) character->GetNode()->SetActive(active);
}

void MainScene::SetActive(const engine::WeakHandle<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}
