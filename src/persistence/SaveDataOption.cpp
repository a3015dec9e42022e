/*
 * Converts the options record to and from JSON and supplies the values of a fresh save. Unlike the
 * records that are rejected whole, this one is read field by field, so one bad value costs only
 * itself and the caller always gets a usable record plus the names of the fields that failed.
 */
#include "persistence/SaveDataOption.h"

#include "persistence/JsonFields.h"

SaveDataOption SaveDataOption::WakeValues() {
    SaveDataOption o;
    // These values are set here and not as member initialisers because FromJson starts from the
    // initialisers, and a missing field has to read as false or 0. saveDataVersion stays 0, so a
    // save with these values goes through every migration step.
    o.push = true;
    o.sound = true;
    o.tutorial = true;
    o.pictureScale = 1;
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
                                  {"miniGameHighScore", miniGameHighScore},
                                  {"pictureScale", pictureScale}};
}

SaveDataOption SaveDataOption::FromJson(const nlohmann::json& object, const SaveDataOption& initial,
                                        std::vector<std::string>& unreadable) {
    SaveDataOption o;
    // `member` is a pointer to the field and `read` the JsonFields reader for its type. With
    // `initial` from WakeValues, {"push": "yes"} gives push true and lists it as unreadable, while
    // the absent sound becomes false and is not listed.
    const auto field = [&](const char* name, auto member, auto read) {
        if (!read(object, name, o.*member)) {
            o.*member = initial.*member;
            unreadable.emplace_back(name);
        }
    };
    field("push", &SaveDataOption::push, JsonFields::ReadBool);
    field("sound", &SaveDataOption::sound, JsonFields::ReadBool);
    field("tutorial", &SaveDataOption::tutorial, JsonFields::ReadBool);
    field("shareTutorialCompleted", &SaveDataOption::shareTutorialCompleted, JsonFields::ReadBool);
    field("scaleTutorialCompleted", &SaveDataOption::scaleTutorialCompleted, JsonFields::ReadBool);
    field("viewedStoryVersion", &SaveDataOption::viewedStoryVersion, JsonFields::ReadInt);
    field("newItemVersion", &SaveDataOption::newItemVersion, JsonFields::ReadInt);
    // An absent version reads as 0 and makes migration start from the first step; an unreadable
    // one takes the version in `initial`.
    field("saveDataVersion", &SaveDataOption::saveDataVersion, JsonFields::ReadInt);
    field("storeVersion", &SaveDataOption::storeVersion, JsonFields::ReadInt);
    field("miniGameHighScore", &SaveDataOption::miniGameHighScore, JsonFields::ReadInt);
    field("pictureScale", &SaveDataOption::pictureScale, JsonFields::ReadInt);
    return o;
}
