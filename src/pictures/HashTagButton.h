#pragma once

#include "engine/scene/Component.h"

class UIButton;

namespace engine {
class LayoutBinder;
}

// The hashtag button of the options: a cover that, once tapped, gives way to one button per
// social network, each opening the app's hashtag page there and counting as a visit to the
// official page.
//
// Layout fields (node names): "coverButton", "instagramButton", "twitterButton" (UIButtons).
class HashTagButton : public engine::Component {
  public:
    // The hashtag pages (settings): the photo network's app link and the microblog's web page.
    static constexpr const char* InstagramUrl = "instagram://tag?name=Mimbrel";
    static constexpr const char* TwitterUrl = "https://twitter.com/hashtag/Mimbrel";

    const char* TypeName() const override { return "HashTagButton"; }

    UIButton* coverButton = nullptr;
    UIButton* instagramButton = nullptr;
    UIButton* twitterButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Shows the cover (unless a go-to came first), then wires the three buttons.
    void Start() override;

    // The cover shown, the network buttons hidden (each time the options open).
    void Initialize();
    // Takes the cover away and shows both network buttons.
    void OnClickCover();
    // Open the hashtag page on one network, then count the official page as visited.
    void OnClickInstagram();
    void OnClickTwitter();
    // The cover away and the microblog's page (the go-to of the official page's mission).
    void GotoTwitter();

  private:
    // Wires the buttons once.
    void Wire();
    bool wired = false;
};
