#pragma once

#include <cstddef>

namespace engine {
class Node;
}

// The part of a long slot list that has widgets: the records whose rows can lie in the list's
// viewport, and a margin of rows on each side. Two spacers stand in for the rows above and below
// it, so that the content keeps the height of the whole list, and the scroll position and the
// rows' places are what they would be with one widget per record.
class SlotWindow {
  public:
    // Rows kept on each side of those in view, so that a quick scroll finds them made.
    static constexpr size_t MarginRows = 2;

    // Makes the spacers under `content`, after the children it has now (a plus button).
    void Attach(engine::Node* content);

    // Works out which of `recordCount` records need widgets for the content's scroll position,
    // their rows being `rowHeight` high; true when that changed.
    bool Update(size_t recordCount, float rowHeight);

    // Sizes the spacers to the rows outside the window and puts the lower one after the
    // widgets, which the pool has just put in order after the upper one.
    void PlaceSpacers(size_t recordCount, float rowHeight) const;

    // The first record that has a widget, and how many have one.
    size_t First() const { return first; }
    size_t Count() const { return count; }

  private:
    // The list's layout parent, and the spacers of the rows above and below the window.
    engine::Node* content = nullptr;
    engine::Node* above = nullptr;
    engine::Node* below = nullptr;
    size_t first = 0;
    size_t count = 0;

    // The distance between two rows' tops: a row and the layout's spacing.
    float Pitch(float rowHeight) const;
    // Where the first record's row starts below the content's top: its padding and the fixed
    // children before the upper spacer.
    float Leading() const;
    // Gives `spacer` the height of `rows` rows, or hides it for none.
    void SizeSpacer(engine::Node* spacer, size_t rows, float rowHeight) const;
};
