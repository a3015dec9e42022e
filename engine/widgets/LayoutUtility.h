#pragma once

namespace engine {

class Node;

// The layout sizes of a node along axis 0 (width) or 1 (height), as layout groups and size
// fitters read them: a LayoutElement's values where set, otherwise the largest of what the
// node's content asks for (a layout group's totals, a text's or image's preferred size), 0 when
// nothing asks.
class LayoutUtility {
  public:
    static float MinSize(const Node* node, int axis);
    // Never less than the minimum size.
    static float PreferredSize(const Node* node, int axis);
    static float FlexibleSize(const Node* node, int axis);
    // True when a LayoutElement on the node takes it out of layouts.
    static bool IgnoresLayout(const Node* node);
};

}  // namespace engine
