#pragma once

#include <array>
#include <cstdint>

#include "data/GameConst.h"

// The friendship experience table: what each level needs, how many lines each level may say and
// where each episode ends. Levels run from 1 to MaxLevel + 1 (the maximum, which earns nothing).
class ExpTable {
  public:
    // Episodes that can be played.
    static constexpr int32_t OpenedEpisodeCount = 2;
    // Experience needed to leave the first to sixth level of an episode.
    static constexpr std::array<int32_t, GameConst::MaxLevelPerEpisode> requiredExp{
        120, 270, 510, 750, 1050, 1410};
    // The highest level that still earns experience.
    static constexpr int32_t MaxLevel = OpenedEpisodeCount * GameConst::MaxLevelPerEpisode;

    // Experience needed to leave `currentLevel` (the six values repeat in every episode).
    static int32_t GetRequiredExp(int32_t currentLevel);
    // Lines the NPC may say at `currentLevel`: 5, 10, ... 30 through an episode.
    static int32_t GetNpcTextCount(int32_t currentLevel);
    // The last level of an episode (6 for index 0, 12 for index 1).
    static int32_t GetMaxLevelOfEpisode(int32_t episodeIndex);
    // The episode index a level belongs to (no cap: the maximum level gives the index after
    // the last open one).
    static int32_t EpisodeOfLevel(int32_t level);

  private:
    // Position of a level inside its episode, 0 to 5 (levels below 1 count as 1).
    static int32_t StepInEpisode(int32_t level);
};
