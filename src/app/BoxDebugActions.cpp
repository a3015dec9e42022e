// Debug actions for automation scripts that open the shared boxes:
//   "open-box notice KEY"                 the notice kind with the phrase of KEY
//   "open-box confirm KEY"                the confirmation kind with the phrase of KEY
//   "open-box buy-part PART_ID"           the part purchase kind ("Text/ConfirmGetItem")
//   "open-box buy-background ITEM_ID"     the background or object purchase kind
//   "open-box not-enough-cookie"          the not-enough-cookie box ("Text/NotEnoughCookie")
//   "open-box with-parts BONUS KEY PART_ID.." the box with item pictures and the phrase of KEY,
//                                         with the bonus badge when BONUS is 1
//   "open-box get-item ITEM_ID"           the single-item reward popup ("Text/GotIt"), scaled as
//                                         the catalogue does for parts, objects and pictures
//   "open-box day-items DAY PART_ID.."    the day-items reward popup ("Text/GotAttendanceReward")
//   "open-box cookies COUNT DAY"          the cookies reward popup ("Text/GotCookies")
//   "open-box new-items"                  the new-items notice
// Answers and closes write the log lines "open-box: yes", "open-box: no" and "open-box: closed".

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "app/GetItemPopup.h"
#include "app/MessageBoxNotEnoughCookie.h"
#include "app/MessageBoxWithParts.h"
#include "app/MessageBoxYesNo.h"
#include "app/NewItems.h"
#include "core/DebugActions.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"

namespace {

using Args = std::vector<std::string>;

// Reads a whole integer.
bool ReadInt(const std::string& text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads every argument from `first` on as an integer.
bool ReadInts(const Args& args, size_t first, std::vector<int32_t>& out) {
    for (size_t i = first; i < args.size(); ++i) {
        int32_t value = 0;
        if (!ReadInt(args[i], value)) return false;
        out.push_back(value);
    }
    return !out.empty();
}

std::string Phrase(const std::string& key) {
    return engine::Services::Get().localization.GetPhrase(key);
}

// A callback that logs which answer ran.
std::function<void()> Logger(const char* what) {
    return [what] { engine::Log::InfoF("open-box: {}", what); };
}

// The popup of class T (called `name`), or a reason in `error`.
template <typename T>
T* Find(const char* name, std::string& error) {
    T* popup = T::Instance();
    if (!popup) error = std::string("the main scene has no ") + name + " popup";
    return popup;
}

// The icon sprites of the parts `ids`, or a reason in `error`.
bool PartIcons(const std::vector<int32_t>& ids, std::vector<std::shared_ptr<engine::Sprite>>& out,
               bool& isGradation, std::string& error) {
    isGradation = false;
    for (int32_t id : ids) {
        const PartsData* part = PartsData::Find(id);
        if (!part) {
            error = "no part " + std::to_string(id);
            return false;
        }
        out.push_back(AssetLoader::GetItemIconSprite(part->IconName));
        if (SaveData* saveData = SaveData::Instance())
            isGradation = isGradation || saveData->IsGradaitionColor(*part);
    }
    return true;
}

bool OpenBox(const Args& args, std::string& error) {
    const std::string kind = args.empty() ? "" : args[0];
    int32_t id = 0, day = 0;
    if ((kind == "notice" || kind == "confirm") && args.size() == 2) {
        MessageBoxYesNo* box = Find<MessageBoxYesNo>("MessageBoxYesNo", error);
        if (!box) return false;
        if (kind == "notice")
            box->Open(Phrase(args[1]));
        else
            box->Open(Phrase(args[1]), Logger("yes"), Logger("no"));
        return true;
    }
    if (kind == "buy-part" && args.size() == 2 && ReadInt(args[1], id)) {
        MessageBoxYesNo* box = Find<MessageBoxYesNo>("MessageBoxYesNo", error);
        const PartsData* part = PartsData::Find(id);
        if (!part) error = "no part " + args[1];
        if (!box || !part) return false;
        engine::Services::Get().localization.SetToken("RequireValue",
                                                      std::to_string(part->RequireCookie));
        box->Open(Phrase("Text/ConfirmGetItem"), *part, Logger("yes"));
        return true;
    }
    if (kind == "buy-background" && args.size() == 2 && ReadInt(args[1], id)) {
        MessageBoxYesNo* box = Find<MessageBoxYesNo>("MessageBoxYesNo", error);
        const BackgroundData* item = BackgroundData::Find(id);
        if (!item) error = "no background item " + args[1];
        if (!box || !item) return false;
        engine::Services::Get().localization.SetToken("RequireValue",
                                                      std::to_string(item->RequireCookie));
        box->Open(Phrase("Text/ConfirmGetItem"), *item, Logger("yes"));
        return true;
    }
    if (kind == "not-enough-cookie" && args.size() == 1) {
        MessageBoxNotEnoughCookie* box =
            Find<MessageBoxNotEnoughCookie>("MessageBoxNotEnoughCookie", error);
        if (!box) return false;
        box->Open(Phrase("Text/NotEnoughCookie"), Logger("yes"));
        return true;
    }
    std::vector<int32_t> ids;
    bool bonus = false;
    if (kind == "with-parts" && args.size() >= 4 && (args[1] == "0" || args[1] == "1") &&
        ReadInts(args, 3, ids)) {
        MessageBoxWithParts* box = Find<MessageBoxWithParts>("MessageBoxWithParts", error);
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        bool isGradation = false;
        if (!box || !PartIcons(ids, sprites, isGradation, error)) return false;
        bonus = args[1] == "1";
        box->Open(sprites, Phrase(args[2]), isGradation, bonus, Logger("yes"), Logger("no"));
        return true;
    }
    if (kind == "get-item" && args.size() == 2 && ReadInt(args[1], id)) {
        GetItemPopup* popup = Find<GetItemPopup>("GetItemPopup", error);
        if (!popup) return false;
        if (const PartsData* part = PartsData::Find(id)) {
            popup->Open(AssetLoader::GetItemIconSprite(part->IconName), 1.5f, Phrase("Text/GotIt"),
                        part->GradationColor);
            return true;
        }
        if (const BackgroundData* item = BackgroundData::Find(id)) {
            const bool isPicture = item->BackgroundType == BackgroundType::BackgroundImage;
            popup->Open(isPicture ? AssetLoader::GetBackgroundImageSprite(item->ResourceName)
                                  : AssetLoader::GetItemIconSprite(item->IconName),
                        isPicture ? 0.18f : 1.0f, Phrase("Text/GotIt"), false);
            return true;
        }
        error = "no part or background item " + args[1];
        return false;
    }
    if (kind == "day-items" && args.size() >= 3 && ReadInt(args[1], day) &&
        ReadInts(args, 2, ids)) {
        GetItemPopup* popup = Find<GetItemPopup>("GetItemPopup", error);
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        bool isGradation = false;
        if (!popup || !PartIcons(ids, sprites, isGradation, error)) return false;
        popup->Open(sprites, 1.25f, day, Phrase("Text/GotAttendanceReward"), isGradation,
                    Logger("closed"));
        return true;
    }
    int32_t count = 0;
    if (kind == "cookies" && args.size() == 3 && ReadInt(args[1], count) && ReadInt(args[2], day)) {
        GetItemPopup* popup = Find<GetItemPopup>("GetItemPopup", error);
        if (!popup) return false;
        popup->Open(count, day, Phrase(day > 0 ? "Text/GotAttendanceReward" : "Text/GotCookies"),
                    Logger("closed"));
        return true;
    }
    if (kind == "new-items" && args.size() == 1) {
        NewItems* popup = Find<NewItems>("NewItems", error);
        if (!popup) return false;
        popup->Open();
        return true;
    }
    error =
        "open-box takes notice KEY | confirm KEY | buy-part ID | buy-background ID | "
        "not-enough-cookie | with-parts 0|1 KEY ID.. | get-item ID | day-items DAY ID.. | "
        "cookies COUNT DAY | new-items";
    return false;
}

const bool boxActionsRegistered = [] {
    DebugActions::Register("open-box", &OpenBox);
    return true;
}();

}  // namespace
