#include "persistence/SaveDataOption.h"

#include "persistence/JsonFields.h"

SaveDataOption SaveDataOption::WakeValues() {
    SaveDataOption o;
    o.push = true;
    o.sound = true;
    o.tutorial = true;
    return o;
}

nlohmann::ordered_json SaveDataOption::ToJson() const {
    return nlohmann::ordered_json{{"push", push},
                                  {"sound", sound},
                                  {"tutorial", tutorial},
                                  {"shareTutorialCompleted", shareTutorialCompleted},
                                  {"scaleTutorialCompleted", scaleTutorialCompleted},
                                  {"viewedStoryVersion", viewedStoryVersion},
                                  {"newItemVersion", newItemVersion},
                                  {"saveDataVersion", saveDataVersion},
                                  {"storeVersion", storeVersion},
                                  {"miniGameHighScore", miniGameHighScore}};
}

std::optional<SaveDataOption> SaveDataOption::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    SaveDataOption o;
    if (!JsonFields::ReadBool(value, "push", o.push) ||
        !JsonFields::ReadBool(value, "sound", o.sound) ||
        !JsonFields::ReadBool(value, "tutorial", o.tutorial) ||
        !JsonFields::ReadBool(value, "shareTutorialCompleted", o.shareTutorialCompleted) ||
        !JsonFields::ReadBool(value, "scaleTutorialCompleted", o.scaleTutorialCompleted) ||
        !JsonFields::ReadInt(value, "viewedStoryVersion", o.viewedStoryVersion) ||
        !JsonFields::ReadInt(value, "newItemVersion", o.newItemVersion) ||
        !JsonFields::ReadInt(value, "saveDataVersion", o.saveDataVersion) ||
        !JsonFields::ReadInt(value, "storeVersion", o.storeVersion) ||
        !JsonFields::ReadInt(value, "miniGameHighScore", o.miniGameHighScore))
        return std::nullopt;
    return o;
}
