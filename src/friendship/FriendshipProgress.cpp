/*
 * Holds the rules for talking to the NPC as static functions that work on a record handed in by
 * the caller. ChooseNext decides between a free line, a refusal and a paid line; for a paid one,
 * PayLine then runs AddExp, takes the clovers, pays the reward of each level reached and saves the
 * record. The draw in ChooseNext changes only the caller's record, so the same record must go on
 * to PayLine for the shortened pool to be saved.
 */
#include "friendship/FriendshipProgress.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/NpcData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "friendship/ExpTable.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

// Line ids start at 1 and each episode owns one unbroken block: with 50 lines per episode, episode
// 0 would start at 1 and episode 1 at 51.
int32_t FriendshipProgress::FirstLineOfEpisode(int32_t episodeIndex) {
    return episodeIndex * GameConst::NpcTextCountPerEpisode + 1;
}

int32_t FriendshipProgress::OpenEpisodeOfLevel(int32_t level) {
    return std::min(ExpTable::EpisodeOfLevel(level), ExpTable::OpenedEpisodeCount - 1);
}

FriendshipProgress::NextChoice FriendshipProgress::ChooseNext(SaveDataNpcFriendship& record,
                                                              int32_t episodeIndex,
                                                              int32_t clovers) {
    const int32_t first = FirstLineOfEpisode(episodeIndex);
    // Tested before the clovers, so a finished episode can be replayed with an empty balance. The
    // pool is left alone, which means free lines may repeat.
    if (record.level > ExpTable::GetMaxLevelOfEpisode(episodeIndex))
        return {NextKind::FreeLine,
                engine::Random::Range(first, first + GameConst::NpcTextCountPerEpisode)};
    if (clovers < GameConst::ConsumeCloverForNpcTalk) return {NextKind::NotEnoughClover, 0};
    if (record.remainTextIds.empty())
        for (int32_t i = 0; i < ExpTable::GetNpcTextCount(record.level); ++i)
            record.remainTextIds.push_back(first + i);
    // The upper bound is exclusive, so the index stays inside the pool. Erasing the drawn id keeps
    // a line from coming back until the pool is refilled.
    const int index = engine::Random::Range(0, static_cast<int>(record.remainTextIds.size()));
    const int32_t lineId = record.remainTextIds[index];
    record.remainTextIds.erase(record.remainTextIds.begin() + index);
    return {NextKind::PaidLine, lineId};
}

FriendshipProgress::Gain FriendshipProgress::AddExp(SaveDataNpcFriendship& record) {
    Gain gain;
    gain.levelBefore = record.level;
    if (record.level > ExpTable::MaxLevel) return gain;
    record.exp += GameConst::FriendshipExpPerNpcTalk;
    // Experience beyond a level's need carries over: with 10 required, 8 held and 5 gained, the
    // level rises by one and 3 remain. The level can end at MaxLevel + 1, which is the finished
    // state; testing it first keeps GetRequiredExp from being asked about that level.
    while (record.level <= ExpTable::MaxLevel &&
           record.exp >= ExpTable::GetRequiredExp(record.level)) {
        record.exp -= ExpTable::GetRequiredExp(record.level);
        ++record.level;
        gain.reachedLevels.push_back(record.level);
    }
    gain.episodeChanged =
        ExpTable::EpisodeOfLevel(record.level) != ExpTable::EpisodeOfLevel(gain.levelBefore);
    // The pool still holds ids of the episode just left. Emptying it makes the next paid draw
    // refill it from the block of the episode then played.
    if (gain.episodeChanged) record.remainTextIds.clear();
    return gain;
}

const ColorVariationData* FriendshipProgress::RewardOf(
    int32_t reachedLevel, const std::vector<const ColorVariationData*>& variations) {
    // Level 1 is the start and pays nothing, so reaching level 2 takes variation 0 and reaching
    // level 7 takes variation 5.
    const int32_t position = reachedLevel - 2;
    if (position < 0 || position >= static_cast<int32_t>(variations.size())) return nullptr;
    return variations[position];
}

void FriendshipProgress::PayReward(SaveData& saveData, int32_t npcId, int32_t reachedLevel) {
    const NpcData* npcData = NpcData::Find(npcId);
    if (!npcData) return;
    const auto& variations = ColorVariationData::ForPart(npcData->RewardPartsId);
    const ColorVariationData* variation = RewardOf(reachedLevel, variations);
    if (!variation) {
        static std::set<int32_t> warned;
        if (warned.insert(npcData->RewardPartsId).second)
            engine::Log::Warning("Friendship: reward part " +
                                 std::to_string(npcData->RewardPartsId) + " has " +
                                 std::to_string(variations.size()) +
                                 " colour variations; the levels past them pay nothing");
        return;
    }
    saveData.ObtainVariationColor(variation->ColorVariationId, npcData->RewardPartsId);
}

FriendshipProgress::Gain FriendshipProgress::PayLine(SaveData& saveData,
                                                     SaveDataNpcFriendship& record) {
    if (record.level > ExpTable::MaxLevel) return {record.level, {}, false};
    // Has to live until the function returns, so that the clovers, the rewards and the record are
    // covered by the same batch.
    SaveBatch operation;
    const Gain gain = AddExp(record);
    saveData.Clover.SetValue(saveData.Clover.Value() - GameConst::ConsumeCloverForNpcTalk);
    for (int32_t level : gain.reachedLevels) PayReward(saveData, record.npcId, level);
    saveData.SaveNpcFriendship(record);
    return gain;
}
