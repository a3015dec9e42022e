#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/RandomBoxPrices.h"
#include "economy/RandomBoxPrize.h"

class RandomBoxPool;
class SaveData;

// The random box's draws as save-data operations: each draw gives its prizes, pays their
// clovers (1, or 2 for a rare part) and the star ticket of every prize already held, takes the
// price and records the free draw, all staged and flushed once, so that a crash keeps the whole
// draw or none of it.
class RandomBoxLots {
  public:
    explicit RandomBoxLots(RandomBoxPool& pool) : pool(pool) {}

    // One draw paid as `price`; none (nothing given or charged) when the price cannot be paid
    // with the balances, is NotEnough, or a star-ticket draw finds nothing left to give.
    std::optional<RandomBoxPrize> Single(SaveData& saveData, RandomBoxPrice price);
    // Up to 10 draws at 40 cookies each while the box is not sold out; none when fewer than
    // 400 cookies are held. A prize drawn twice counts as held the second time.
    std::vector<RandomBoxPrize> Multiple(SaveData& saveData);
    // One draw given as another feature's prize: nothing is charged and the daily free draw
    // stays due; none when the pool gives nothing.
    std::optional<RandomBoxPrize> Gift(SaveData& saveData);

    // Clovers a prize pays.
    static int32_t Clovers(const RandomBoxPrize& prize) { return prize.rare ? 2 : 1; }

  private:
    // Gives the prize `id` and pays its clovers and star ticket (no flush).
    static RandomBoxPrize Give(SaveData& saveData, int32_t id);

    RandomBoxPool& pool;
};
