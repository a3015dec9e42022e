/*
 * Fills the episode selector with buttons made from a layout template and has them bring
 * themselves up to date whenever the popup opens. InitializeSelf needs the nodes bound by
 * Configure, and it builds the list of weak handles that OnOpened walks.
 */
#include "friendship/FriendshipChapter.h"

#include <string>

#include "data/AssetLoader.h"
#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "friendship/ChapterSelectButton.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(FriendshipChapter)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(FriendshipChapter, "",
                      {{"buttonRoot", Node, true}, {"closeButton", Node, true}})

void FriendshipChapter::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    buttonRoot = binder.FindNode(fields, "buttonRoot");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
}

void FriendshipChapter::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    const nlohmann::json* layout = AssetLoader::GetUI(ButtonTemplate);
    if (!layout || !buttonRoot) {
        engine::Log::Warning("FriendshipChapter: no episode button template");
        return;
    }
    // A template that fails to instantiate, or that carries no ChapterSelectButton, is skipped, so
    // a place in `buttons` equals the episode index only when none failed. The node name always
    // carries the episode index.
    for (int32_t episode = 0; episode < GameConst::EpisodeCountPerChapter; ++episode) {
        engine::Node* node = engine::LayoutLoader::Instantiate(*layout, buttonRoot, ButtonTemplate);
        ChapterSelectButton* button = node ? node->GetComponent<ChapterSelectButton>() : nullptr;
        if (!button) continue;
        node->SetName(std::string(ButtonTemplate) + "_" + std::to_string(episode));
        button->Initialize(0, episode);
        // The chosen episode is ignored here, since a selection only has to close this popup.
        button->onSelected = [this](int32_t) { Close(); };
        buttons.emplace_back(button);
    }
}

void FriendshipChapter::OnOpened() {
    Popup<FriendshipChapter>::OnOpened();
    // A handle yields null once its button is destroyed, hence the test before each refresh.
    for (auto& handle : buttons)
        if (ChapterSelectButton* button = handle.Get()) button->Refresh();
}
