#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class BackgroundData;
class Character;
class ColorVariationData;
class PartsData;

namespace engine {
class Animator;
class Image;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// One prize shown by a result popup: a preview character wearing the won part (a colour
// variation, or a hair in its two colours) or the picture of a boutique background item, with
// the rare and clover marks. A prize the user held already turns into a star ticket when the
// capsule animation ends (its animator's trigger "Transfer"; "Reset" brings it back).
//
// Layout fields (node names): "character" (a Character), "cloverMark", "rareMark", "starTicket"
// (objects), "backgroundObject" (an image), "cloverText" (a text), "animator" (an Animator).
class RandomBoxResultItem : public engine::Component {
  public:
    // The hair colours of a two-colour hair prize, main and second.
    static constexpr float HairMainColor[4] = {0.905f, 0.639f, 0.792f, 1};
    static constexpr float HairSubColor[4] = {0.525f, 0.372f, 0.682f, 1};

    const char* TypeName() const override { return "RandomBoxResultItem"; }

    engine::WeakHandle<Character> character;
    engine::WeakHandle<engine::Node> cloverMark;
    engine::WeakHandle<engine::Node> rareMark;
    engine::WeakHandle<engine::Node> starTicket;
    engine::WeakHandle<engine::Image> backgroundObject;
    engine::WeakHandle<engine::Text> cloverText;
    engine::WeakHandle<engine::Animator> animator;
    // The shown prize is a boutique piece (no marks) / was not held before.
    bool isBoutiqueItem = false;
    bool isNewItem = false;
    // The width of backgroundObject as laid out: the largest a background picture is shown.
    float backgroundObjectImageOriginalSize = 0;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Gives the animator a controller of its own, so that every prize widget animates on its
    // own, and remembers the laid-out picture width. Once, before the first Open.
    void Initialize();
    // A colour-variation prize: the preview wears its part in that variation.
    void Open(const ColorVariationData& colorVariationData, bool newItem, bool boutiqueItem);
    // A part prize: the preview wears it with colour 0 in the two prize hair colours, so that a
    // two-colour hair shows its gradient.
    void Open(const PartsData& partsData, bool newItem, bool boutiqueItem);
    // A boutique background item: its picture instead of the preview.
    void Open(const BackgroundData& backgroundData, bool boutiqueItem);
    // The capsule opened: a prize that is not new turns into a star ticket.
    void OnAnimationEnd();
    // The popup closed: the star ticket hides and the animation starts over.
    void OnClosed();

  private:
    // The marks of a part prize, shown with the preview character.
    void ShowMarks(bool rare);
};
