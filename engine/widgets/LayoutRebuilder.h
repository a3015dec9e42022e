#pragma once

#include <cstdint>

namespace engine {

class Component;
class Node;

// The layout pass: sizes and places the children of layout groups and the rectangles of content
// size fitters, first along x for every controller, then along y (so that wrapped texts know
// their width before their height is asked). Each axis computes the layout sizes bottom-up and
// then sets rectangles top-down. Rectangles are written only when a value changes, so a pass
// over a layout that did not change moves nothing; children added, removed, shown, hidden or
// resized are therefore picked up by the next pass.
//
// The frame loop runs RebuildAll() before hit testing and before drawing.
class LayoutRebuilder {
  public:
    // Lays out every active layout controller of the loaded scenes.
    static void RebuildAll();
    // Lays out the controllers at and below `root` now (code that changed children and reads
    // positions in the same frame calls this).
    static void ForceRebuild(Node* root);

    // Layout groups and size fitters register while they are enabled.
    static void Register(Component* controller);
    static void Unregister(Component* controller);
    // A number for the layout pass running now, new for each pass; 0 between passes.
    static uint64_t CurrentPass() { return currentPass; }

  private:
    static inline uint64_t currentPass = 0;
    static inline uint64_t passCount = 0;
};

}  // namespace engine
