/*
 * Maps levels, which count from 1, to episodes and to positions inside them.
 */
#include "friendship/ExpTable.h"

#include <algorithm>

int32_t ExpTable::StepInEpisode(int32_t level) {
    // The clamp keeps the remainder a valid requiredExp index: level 0 gives 0, level 8 gives 7 %
    // 6 = 1.
    return (std::max(level, 1) - 1) % GameConst::MaxLevelPerEpisode;
}

int32_t ExpTable::GetRequiredExp(int32_t currentLevel) {
    return requiredExp[StepInEpisode(currentLevel)];
}

int32_t ExpTable::GetNpcTextCount(int32_t currentLevel) {
    return StepInEpisode(currentLevel) * GameConst::NpcTextCountPerLevel +
           GameConst::NpcTextCountPerLevel;
}

int32_t ExpTable::GetMaxLevelOfEpisode(int32_t episodeIndex) {
    return episodeIndex * GameConst::MaxLevelPerEpisode + GameConst::MaxLevelPerEpisode;
}

int32_t ExpTable::EpisodeOfLevel(int32_t level) {
    // Level 6 gives 5 / 6 = 0, level 7 gives 1.
    return (std::max(level, 1) - 1) / GameConst::MaxLevelPerEpisode;
}
