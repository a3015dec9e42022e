#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The user's options and one-time flags, stored as JSON under "Option". Known to the rest of the
// game as SaveData::Option. The record has no initialisers of its own beyond false and 0: a
// record read from JSON that lacks a field gets false or 0 for it. WakeValues() gives the values
// a fresh save starts with.
class SaveDataOption {
  public:
    // Push messages wanted.
    bool push = false;
    // Music and sound effects on.
    bool sound = false;
    // The first-run tutorial has still to run.
    bool tutorial = false;
    // The screenshot tutorial has been shown.
    bool shareTutorialCompleted = false;
    // The scaling tutorial has been shown.
    bool scaleTutorialCompleted = false;
    // The story version the user has seen.
    int32_t viewedStoryVersion = 0;
    // The new-items announcement version the user has seen.
    int32_t newItemVersion = 0;
    // Version of the saved data layout.
    int32_t saveDataVersion = 0;
    // The store version the user has seen.
    int32_t storeVersion = 0;
    // Best mini-game score.
    int32_t miniGameHighScore = 0;
    // How many times the screen's pixels saved pictures have on each side: 1 or 2 (0, from a
    // record older than the field, counts as 1).
    int32_t pictureScale = 0;

    // The options of a fresh save: push, sound and tutorial on, pictures at 1x, everything else
    // off or 0.
    static SaveDataOption WakeValues();

    // The JSON object with the fields above, in this order.
    nlohmann::ordered_json ToJson() const;
    // The record read field by field from the JSON object `object`: an absent field is false or
    // 0, a field that holds a value of the wrong kind keeps its value in `initial` and its name
    // is added to `unreadable`.
    static SaveDataOption FromJson(const nlohmann::json& object, const SaveDataOption& initial,
                                   std::vector<std::string>& unreadable);

    bool operator==(const SaveDataOption&) const = default;
};
