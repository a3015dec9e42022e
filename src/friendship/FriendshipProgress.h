#pragma once

#include <cstdint>
#include <vector>

#include "persistence/SaveDataNpcFriendship.h"

class ColorVariationData;
class SaveData;

// The friendship story's decisions on a friendship record, apart from any screen: which line a
// tap on next says and what it costs, and what a paid line's experience does to the level, the
// line pool and the rewards.
class FriendshipProgress {
  public:
    // What a tap on next leads to.
    enum class NextKind {
        // A random line of a finished episode, or at the maximum level: free, nothing saved.
        FreeLine,
        // Below the episode's top level with too few clovers: nothing is said.
        NotEnoughClover,
        // A line from the pool, paid for with clovers and earning experience.
        PaidLine,
    };
    // The line of a tap on next (0 when nothing is said).
    struct NextChoice {
        NextKind kind = NextKind::FreeLine;
        int32_t lineId = 0;
    };
    // What one paid line did to the record.
    struct Gain {
        // The level before the line.
        int32_t levelBefore = 1;
        // The levels reached by it, in order (at most one for the shipped table).
        std::vector<int32_t> reachedLevels;
        // The level moved into another episode (the pool was emptied).
        bool episodeChanged = false;
    };

    // Id of the first line of an episode.
    static int32_t FirstLineOfEpisode(int32_t episodeIndex);
    // The highest open episode at `level`.
    static int32_t OpenEpisodeOfLevel(int32_t level);
    // Decides a tap on next in episode `episodeIndex` with `clovers` clovers. A paid line is
    // drawn at random from the record's pool and taken out of it; an empty pool is first filled
    // with the lines the level allows.
    static NextChoice ChooseNext(SaveDataNpcFriendship& record, int32_t episodeIndex,
                                 int32_t clovers);
    // Adds one line's experience and raises every level it fills; a level that moves into
    // another episode empties the pool. Nothing happens at the maximum level.
    static Gain AddExp(SaveDataNpcFriendship& record);
    // Pays one line on the saved data: takes the clovers, adds the experience to `record` (with
    // the reward variation of each level reached) and saves the record, flushed once together.
    // Nothing happens at the maximum level.
    static Gain PayLine(SaveData& saveData, SaveDataNpcFriendship& record);
    // Obtains the reward of reaching `reachedLevel` with the NPC `npcId` (no flush of its own);
    // a reward part with too few variations pays nothing, logged once per part.
    static void PayReward(SaveData& saveData, int32_t npcId, int32_t reachedLevel);
    // The colour variation paid for reaching `reachedLevel` from the reward part's
    // `variations` (in table order), or none when the list is too short.
    static const ColorVariationData* RewardOf(
        int32_t reachedLevel, const std::vector<const ColorVariationData*>& variations);
};
