/*
 * Offers the free daily cookies and keeps the marks that announce them in step. Refresh asks Store
 * whether cookies are due, sets the dot and the cover from the answer, then has the store and the
 * menus' store buttons update theirs. OnPurchase pays through StoreFreeCookies and refreshes
 * again.
 */
#include "economy/StoreCookieFree.h"

#include "app/GetItemPopup.h"
#include "app/ShellEvents.h"
#include "data/GameConst.h"
#include "economy/Store.h"
#include "economy/StoreFreeCookies.h"
#include "editor_ui/MainMenu.h"
#include "editor_ui/StoreButton.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(StoreCookieFree)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(StoreCookieFree, "",
                      {{"freeCookieMark", Node, true}, {"soldOut", Node, true}, {"button", Node}})

void StoreCookieFree::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    freeCookieMark = binder.FindNode(fields, "freeCookieMark");
    soldOut = binder.FindNode(fields, "soldOut");
    // Without a "button" field, the button is the one on this component's own node.
    button = fields.contains("button") ? binder.Find<UIButton>(fields, "button")
                                       : GetNode()->GetComponent<UIButton>();
}

void StoreCookieFree::Start() {
    if (button) button->onPointerClick = [this] { OnPurchase(); };
    Refresh();
}

void StoreCookieFree::OnEnable() {
    Refresh();
}

void StoreCookieFree::Refresh() {
    // One answer drives both nodes, so the dot and the cover are never switched on together.
    const bool due = Store::IsActiveFreeCookieMark();
    if (engine::Node* mark = freeCookieMark.Get()) mark->SetActive(due);
    if (engine::Node* cover = soldOut.Get()) cover->SetActive(!due);
    if (Store* store = Store::Instance()) store->Refresh();
    for (MainMenu* mainMenu : engine::World::Instance().FindObjectsOfType<MainMenu>(true))
        if (mainMenu->storeButton) mainMenu->storeButton->Refresh();
}

void StoreCookieFree::OnPurchase() {
    const engine::Node* cover = soldOut.Get();
    SaveData* saveData = SaveData::Instance();
    // Take stands last because it changes the save data; the earlier tests stop a tap before that.
    // Its own day check still refuses a second payment if the cover node is missing.
    if ((cover && cover->ActiveSelf()) || !saveData || !StoreFreeCookies::Take(*saveData)) return;
    // With a popup, the mission progress waits for its callback; without one it is published at
    // once, so the mission counts either way.
    if (GetItemPopup* popup = GetItemPopup::Instance())
        popup->Open(GameConst::DailyFreeCookieCount, 0,
                    engine::Services::Get().localization.GetPhrase("Text/GotCookies"),
                    [] { ShellEvents::MissionProgress.Publish(MissionKind::GetFreeCookies); });
    else
        ShellEvents::MissionProgress.Publish(MissionKind::GetFreeCookies);
    Refresh();
}
