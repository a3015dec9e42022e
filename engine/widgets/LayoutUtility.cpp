/*
 * Answers what size a node wants, for the groups and fitters that lay it out. A LayoutElement
 * value that is set wins; otherwise the largest request of the node's group, text and image
 * counts. Group totals are read as last computed, so children must have run their size step before
 * a parent asks.
 */
#include "engine/widgets/LayoutUtility.h"

#include <algorithm>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LayoutGroup.h"

namespace engine {

namespace {

enum class Kind { Min, Preferred, Flexible };

template <typename T>
T* ActiveComponent(const Node* node) {
    // Disabled components are passed over, so the first enabled one decides.
    for (T* c : node->GetComponents<T>())
        if (c->Enabled()) return c;
    return nullptr;
}

// What the node's own content asks for (a negative value asks nothing).
float ContentSize(const Node* node, int axis, Kind kind) {
    // -1 stands for no request and loses to any real size; Property turns it into 0.
    float best = -1;
    if (const LayoutGroup* g = ActiveComponent<LayoutGroup>(node)) {
        const float v = kind == Kind::Min         ? g->TotalMinSize(axis)
                        : kind == Kind::Preferred ? g->TotalPreferredSize(axis)
                                                  : g->TotalFlexibleSize(axis);
        best = std::max(best, v);
    }
    // Texts and images ask for their preferred size and are not flexible.
    if (kind != Kind::Preferred) return best;
    if (Text* t = ActiveComponent<Text>(node))
        best = std::max(best, axis == 0 ? t->PreferredWidth() : t->PreferredHeight());
    if (const Image* i = ActiveComponent<Image>(node); i && i->GetSprite()) {
        const Sprite& sprite = *i->GetSprite();
        // The sprite's source size is divided by its pixel scale: 200 pixels at scale 2 ask for
        // 100.
        const Vec2 native = sprite.SourceSize() / sprite.PixelScale();
        best = std::max(best, axis == 0 ? native.x : native.y);
    }
    return best;
}

float Property(const Node* node, int axis, Kind kind) {
    if (const LayoutElement* e = ActiveComponent<LayoutElement>(node)) {
        const float v = kind == Kind::Min         ? e->MinSize(axis)
                        : kind == Kind::Preferred ? e->PreferredSize(axis)
                                                  : e->FlexibleSize(axis);
        // The choice is made per value, so an element may fix the width and still leave the height
        // to the content.
        if (v >= 0) return v;
    }
    return std::max(0.0f, ContentSize(node, axis, kind));
}

}  // namespace

float LayoutUtility::MinSize(const Node* node, int axis) {
    return Property(node, axis, Kind::Min);
}

float LayoutUtility::PreferredSize(const Node* node, int axis) {
    // A minimum of 50 with a preferred size of 30 gives 50, so callers can rely on preferred not
    // being below minimum.
    return std::max(Property(node, axis, Kind::Min), Property(node, axis, Kind::Preferred));
}

float LayoutUtility::FlexibleSize(const Node* node, int axis) {
    return Property(node, axis, Kind::Flexible);
}

bool LayoutUtility::IgnoresLayout(const Node* node) {
    const LayoutElement* e = ActiveComponent<LayoutElement>(node);
    return e && e->IgnoreLayout();
}

}  // namespace engine
