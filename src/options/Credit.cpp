/*
 * Fills the credits window from a text asset and makes it a detour from the options window. Option
 * closes itself before opening this popup, and closing this popup opens Option again, so the two
 * hand over to each other.
 */
#include "options/Credit.h"

#include "data/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "options/Option.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(Credit)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Credit, "", {{"closeButton", Node, true}, {"creditText", Node, true}})

void Credit::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    creditText = binder.Find<engine::Text>(fields, "creditText");
}

void Credit::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (!creditText) return;
    std::shared_ptr<const std::string> text =
        AssetLoader::GetAsset<std::string>(AssetLoader::PackageType::UI, CreditsAssetName);
    if (!text) {
        // A missing asset is only logged: the window still opens and closes, and the text node
        // keeps what it had.
        engine::Log::WarningF("Credit: no credits text '{}'", CreditsAssetName);
        return;
    }
    creditText->SetText(*text);
}

void Credit::OnClosed() {
    Popup<Credit>::OnClosed();
    if (Option* option = Option::Instance()) option->Open();
}
