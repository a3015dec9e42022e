#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cloud/CloudDocument.h"
#include "persistence/SaveData.h"

// A whole save as the cloud holds it. Capture writes the save's state into the cloud
// variables; Parse reads every variable of a copy into records first, so that a damaged copy is
// refused before anything changes; Apply then replaces the save's state and its store keys with
// the copy's in one flush, and brings a copy made by an earlier layout up to date in the same
// flush.
class CloudCopy {
  public:
    // The values of the copy, parsed.
    LocalDateTime lastAttendanceDate;
    int32_t attendanceSetId = 1;
    int32_t attendanceIndex = 1;
    LocalDateTime lastFreeRandomBoxDate;
    LocalDateTime lastStoreFreeCookieDate;
    int32_t clover = 0;
    int32_t cookie = 300;
    int32_t starTicket = 0;
    SaveData::Option option;
    int32_t achievedMission = 0;
    // The integer sets by store key, with the copy's text of each.
    std::vector<std::pair<const char*, std::string>> sets;
    SaveData::SlotIndices backgroundIndex;
    SaveData::SlotIndices characterIndex;
    std::vector<SaveData::Background> backgrounds;
    std::vector<SaveData::Character> characters;
    SaveData::MainStudio mainStudio;
    std::vector<SaveData::NpcFriendship> friendships;

    // The cloud variables of `saveData`'s state, "IsSaved" true among them.
    static CloudDocument Capture(const SaveData& saveData);
    // Every variable of `document` parsed; none (with `error` naming the first damaged
    // variable) when any of them does not parse. Slot ids listed by an index without their
    // variable are left out of it, logged.
    static std::optional<CloudCopy> Parse(const CloudDocument& document, std::string& error);
    // Replaces `saveData`'s state and store keys with this copy's, all in one flush, migrating
    // a copy of an earlier layout; the placed characters follow into their file right after.
    void Apply(SaveData& saveData) const;
};
