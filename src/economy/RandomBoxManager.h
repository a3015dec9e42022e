#pragma once

#include "economy/RandomBoxLots.h"
#include "economy/RandomBoxPool.h"
#include "engine/scene/Component.h"

class PartsData;

// The random box's pool and draws on the popup's object. The pool is built once per run, when
// the main scene starts (a spin-wheel prize may draw before the box first opens), or at the
// first draw in a scene without that start.
class RandomBoxManager : public engine::Component {
  public:
    const char* TypeName() const override { return "RandomBoxManager"; }

    // Builds the pool from the save data when it was not built yet.
    void EnsureBuilt();
    // True when the part's two-colour version is a prize of the box.
    bool IsInRandomBox(const PartsData& partsData);
    // True when star tickets pay for the next single draw.
    static bool CanUseStarTicket();
    // True while the box has something the user does not hold; false means sold out.
    bool CanUseRandomBox();

    // The pool (built) and the draws over it.
    RandomBoxPool& Pool();
    RandomBoxLots& Lots() { return lots; }

  private:
    RandomBoxPool pool;
    RandomBoxLots lots{pool};
};
