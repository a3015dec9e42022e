/*
 * Runs the store popup: its tabs, its news marks, the cookie count and the sliding list of a
 * boutique item's contents. Awake gathers the boutique items on sale and subscribes to requests
 * and viewed items; each opening sets the items up again and refreshes the marks. The contents
 * list reuses its entries from one showing to the next. Closing refreshes the main menus when
 * `isDirty` is set.
 */
#include "economy/Store.h"

#include <string>

#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/PartsData.h"
#include "economy/BoutiqueContentsItem.h"
#include "economy/StoreBoutiqueItem.h"
#include "economy/StoreFreeCookies.h"
#include "editor_ui/MainMenu.h"
#include "editor_ui/StoreButton.h"
#include "editor_ui/SubMenu.h"
#include "editor_ui/SubMenuTab.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "persistence/SaveData.h"
#include "platform/TabGroup.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(Store)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Store, "",
                      {{"freeCookieMark", Node, true},
                       {"newBoutiqueMark", Node, true},
                       {"boutiqueContentsList", Node, true},
                       {"boutiqueContentsItemRoot", Node, true},
                       {"closeButton", Node, true},
                       {"closeContentsListButton", Node, true},
                       {"randomBoxButton", Node},
                       {"cookieAdButton", Node},
                       {"tabGroup", Node, true},
                       {"cookieText", Node}})

void Store::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    freeCookieMark = binder.FindNode(fields, "freeCookieMark");
    newBoutiqueMark = binder.FindNode(fields, "newBoutiqueMark");
    boutiqueContentsList = binder.FindNode(fields, "boutiqueContentsList");
    boutiqueContentsItemRoot = binder.FindNode(fields, "boutiqueContentsItemRoot");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    closeContentsListButton = binder.Find<UIButton>(fields, "closeContentsListButton");
    randomBoxButton = binder.Find<UIButton>(fields, "randomBoxButton");
    cookieAdButton = binder.Find<UIButton>(fields, "cookieAdButton");
    tabGroup = binder.Find<TabGroup>(fields, "tabGroup");
    cookieText = binder.Find<engine::Text>(fields, "cookieText");
}

void Store::Awake() {
    // The date is tested only here, so an item not on sale at this moment stays out of both the
    // news mark and the setup in OnOpened.
    for (StoreBoutiqueItem* item : GetNode()->GetComponentsInChildren<StoreBoutiqueItem>(true))
        if (item->IsOpenDate()) boutiqueItems.emplace_back(item);
    if (boutiqueContentsList) {
        engine::RectTransform& rect = boutiqueContentsList->Rect();
        // An offset of the list's own width is its closed place, the same one
        // CloseBoutiqueContentsList slides to, so the list starts closed without a slide.
        rect.SetAnchoredPosition({rect.SizeDelta().x, rect.AnchoredPosition().y});
    }
    if (tabGroup)
        tabGroup->onTabSelected = [this](int index) {
            // The contents list belongs to the boutique tab, so choosing another tab slides it
            // away.
            if (index != static_cast<int>(StoreTab::Boutique)) CloseBoutiqueContentsList();
        };
    Popup<Store>::Awake();
    askedSubscription =
        ShellEvents::StoreAsked.Subscribe([this](const StoreTab& tab) { OpenOn(tab); });
    // Viewing an item can settle the last piece of news, so the marks are worked out again each
    // time.
    if (SaveData* saveData = SaveData::Instance())
        viewedSubscription =
            saveData->ViewedBoutiqueItemSubject.Subscribe([this](const int32_t&) { Refresh(); });
    StoreButton::storeNewsQuery = [this] {
        return IsActiveFreeCookieMark() || IsActiveNewBoutiqueMark();
    };
}

void Store::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (closeContentsListButton)
        closeContentsListButton->onPointerClick = [this] { CloseBoutiqueContentsList(); };
    if (randomBoxButton) randomBoxButton->onPointerClick = [this] { OnClickedRandomBoxButton(); };
    if (cookieAdButton) cookieAdButton->onPointerClick = [this] { OnClickedCookieAdButton(); };
    if (SaveData* saveData = SaveData::Instance())
        cookieSubscription = saveData->Cookie.Subscribe([this](int32_t value) {
            // The text is looked up through its handle at every change, so the count is skipped
            // when there is no text.
            if (engine::Text* text = cookieText.Get()) text->SetText(std::to_string(value));
        });
}

void Store::Start() {
    // Gives the marks their first state; afterwards they change with a viewed item or an opening.
    Refresh();
}

void Store::OnDestroy() {
    // The query captured this store. Left in place, it would be called on a destroyed object.
    StoreButton::storeNewsQuery = nullptr;
}

void Store::OpenOn(StoreTab tab) {
    // An open store only changes its tab. Opening comes first because OnOpened selects the
    // boutique tab, which would otherwise replace the one asked for.
    if (!IsOpened()) Open();
    SelectTab(tab);
}

void Store::SelectTab(StoreTab tab) {
    if (tabGroup) tabGroup->SelectTab(static_cast<int>(tab));
}

void Store::Refresh() {
    if (engine::Node* mark = freeCookieMark.Get()) mark->SetActive(IsActiveFreeCookieMark());
    if (engine::Node* mark = newBoutiqueMark.Get()) mark->SetActive(IsActiveNewBoutiqueMark());
}

bool Store::IsActiveFreeCookieMark() {
    const SaveData* saveData = SaveData::Instance();
    return saveData && StoreFreeCookies::IsDue(*saveData);
}

bool Store::IsActiveNewBoutiqueMark() const {
    const SaveData* saveData = SaveData::Instance();
    if (!saveData) return false;
    // A single item not yet viewed is enough for the mark. Items whose node has gone are passed
    // over.
    for (const auto& handle : boutiqueItems)
        if (const StoreBoutiqueItem* item = handle.Get();
            item && !saveData->ViewedBoutiqueItems.Contains(item->shopIndex))
            return true;
    return false;
}

// Returns the entry at `index`, creating one when the list is too short. It adds a single entry at
// the end, so callers must ask for indices in rising order without gaps.
engine::Node* Store::ContentsEntry(size_t index) {
    if (index < boutiqueContentsItems.size()) return boutiqueContentsItems[index].Get();
    const nlohmann::json* layout = AssetLoader::GetUI(ContentsItemTemplate);
    if (!layout || !boutiqueContentsItemRoot) {
        engine::Log::Warning("Store: no boutique contents entry template");
        return nullptr;
    }
    engine::Node* node =
        engine::LayoutLoader::Instantiate(*layout, boutiqueContentsItemRoot, ContentsItemTemplate);
    boutiqueContentsItems.emplace_back(node);
    return node;
}

// Fills the entries with the parts first and the backgrounds after them, then slides the list in.
// With 5 entries from an earlier showing, 2 parts and 1 background take entries 0 to 2, and
// entries 3 and 4 are hidden.
void Store::OpenBoutiqueContentsList(const std::vector<const PartsData*>& partsContents,
                                     const std::vector<const BackgroundData*>& backgroundContents) {
    size_t used = 0;
    // Generic over the row type, so that parts and backgrounds share one path and one running
    // count.
    auto show = [this, &used](const auto& row, int32_t typeId) {
        engine::Node* node = ContentsEntry(used);
        if (!node) return;
        // Counted only once there is a node, so `used` stays the number of entries filled and the
        // loop below starts hiding right after them.
        ++used;
        node->SetName(std::string(ContentsItemTemplate) + "_" + std::to_string(typeId));
        node->SetActive(true);
        if (BoutiqueContentsItem* item = node->GetComponent<BoutiqueContentsItem>())
            item->Initialize(row);
    };
    for (const PartsData* row : partsContents) show(*row, row->TypeId);
    for (const BackgroundData* row : backgroundContents) show(*row, row->TypeId);
    // Hides what a longer earlier list left over; the nodes are kept for the next showing.
    for (size_t i = used; i < boutiqueContentsItems.size(); ++i)
        if (engine::Node* node = boutiqueContentsItems[i].Get()) node->SetActive(false);
    if (boutiqueContentsList)
        engine::Tween::MoveAnchoredX(boutiqueContentsList, 0, ContentsSlideSeconds)
            .SetEase(engine::Ease::OutQuad);
}

// Only moves the list out of view. The entries keep their contents until the next opening of the
// list overwrites them.
void Store::CloseBoutiqueContentsList() {
    if (!boutiqueContentsList) return;
    engine::Tween::MoveAnchoredX(boutiqueContentsList, boutiqueContentsList->Rect().SizeDelta().x,
                                 ContentsSlideSeconds)
        .SetEase(engine::Ease::InQuad);
}

void Store::OnOpened() {
    Popup<Store>::OnOpened();
    // Repeated at each opening, so that the items are set up anew and not left as the last visit
    // showed them.
    for (const auto& handle : boutiqueItems)
        if (StoreBoutiqueItem* item = handle.Get()) item->Initialize();
    SelectTab(StoreTab::Boutique);
    Refresh();
}

void Store::OnClosed() {
    Popup<Store>::OnClosed();
    if (!isDirty) return;
    // Reset before the menus are refreshed, so the next close does this work again only if the
    // flag has been set anew.
    isDirty = false;
    for (MainMenu* mainMenu : engine::World::Instance().FindObjectsOfType<MainMenu>(true)) {
        mainMenu->Refresh();
        // The submenu, its parts selector and the tab may each be missing; the main menu itself
        // has been refreshed by then.
        engine::Node* parts = mainMenu->subMenu ? mainMenu->subMenu->partsSelector.Get() : nullptr;
        if (SubMenuTab* tab = parts ? parts->GetComponent<SubMenuTab>() : nullptr)
            tab->RefreshCurrentCategoryItems();
    }
}

void Store::OnClickedRandomBoxButton() {
    // Closed before the request goes out, so listeners to it run after the store's own close.
    Close();
    ShellEvents::RandomBoxAsked.Publish({});
}

void Store::OnClickedCookieAdButton() {
    // The advertisement is requested only from the box's answer. Without a message box the click
    // does nothing.
    if (MessageBoxYesNo* box = MessageBoxYesNo::Instance())
        box->Open(
            engine::Services::Get().localization.GetPhrase(ConfirmCookieAdsKey),
            [] { ShellEvents::CookieAdAsked.Publish(nullptr); }, nullptr);
}
