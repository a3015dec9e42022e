/*
 * Swaps a cover for two network buttons, each of which opens a page and publishes mission
 * progress. Start and GotoTwitter can come in either order, and both wire the buttons through
 * Wire. Its flag keeps the wiring to one time and also tells Start that the cover may already be
 * gone.
 */
#include "pictures/HashTagButton.h"

#include "app/ShellEvents.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(HashTagButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(HashTagButton, "",
                      {{"coverButton", Node, true},
                       {"instagramButton", Node, true},
                       {"twitterButton", Node, true}})

namespace {

void SetShown(UIButton* button, bool shown) {
    // A button the layout did not supply is skipped, so callers need no check of their own.
    if (button) button->GetNode()->SetActive(shown);
}

}  // namespace

void HashTagButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    coverButton = binder.Find<UIButton>(fields, "coverButton");
    instagramButton = binder.Find<UIButton>(fields, "instagramButton");
    twitterButton = binder.Find<UIButton>(fields, "twitterButton");
}

void HashTagButton::Start() {
    // A go-to that came before the first start has already taken the cover away.
    if (!wired) Initialize();
    // Must follow the check above, because Wire sets the flag which that check reads.
    Wire();
}

void HashTagButton::Wire() {
    if (wired) return;
    wired = true;
    if (coverButton) coverButton->onPointerClick = [this] { OnClickCover(); };
    if (instagramButton) instagramButton->onPointerClick = [this] { OnClickInstagram(); };
    if (twitterButton) twitterButton->onPointerClick = [this] { OnClickTwitter(); };
}

void HashTagButton::Initialize() {
    SetShown(coverButton, true);
    SetShown(instagramButton, false);
    SetShown(twitterButton, false);
}

void HashTagButton::OnClickCover() {
    SetShown(coverButton, false);
    SetShown(instagramButton, true);
    SetShown(twitterButton, true);
}

void HashTagButton::OnClickInstagram() {
    engine::Services::Get().desktop.OpenUrl(InstagramUrl);
    // Both networks publish the same mission kind, so either visit counts towards it.
    ShellEvents::MissionProgress.Publish(MissionKind::FollowOfficial);
}

void HashTagButton::OnClickTwitter() {
    engine::Services::Get().desktop.OpenUrl(TwitterUrl);
    ShellEvents::MissionProgress.Publish(MissionKind::FollowOfficial);
}

void HashTagButton::GotoTwitter() {
    // The go-to may come before the options ever started: the buttons are wired first.
    Wire();
    // Calls the tap handlers directly, so the go-to leaves the same buttons showing and publishes
    // the same progress as two real taps would.
    OnClickCover();
    OnClickTwitter();
}
