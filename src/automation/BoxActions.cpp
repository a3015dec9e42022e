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

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GetItemPopup.h"
#include "app/MessageBoxNotEnoughCookie.h"
#include "app/MessageBoxWithParts.h"
#include "app/MessageBoxYesNo.h"
#include "app/NewItems.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"

namespace {

using Args = std::vector<std::string>;

// How open-box is called, for a kind it does not know or a wrong number of words.
constexpr const char* Usage =
    "open-box takes notice KEY | confirm KEY | buy-part ID | buy-background ID | "
    "not-enough-cookie | with-parts 0|1 KEY ID.. | get-item ID | day-items DAY ID.. | "
    "cookies COUNT DAY | new-items";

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

bool OpenMessage(ScriptArgs& in, bool confirm, std::string& error) {
    if (!in.Count(2, 2, Usage)) return false;
    MessageBoxYesNo* box = Find<MessageBoxYesNo>("MessageBoxYesNo", error);
    if (!box) return false;
    if (confirm)
        box->Open(Phrase(in[1]), Logger("yes"), Logger("no"));
    else
        box->Open(Phrase(in[1]));
    return true;
}

bool OpenBuyPart(ScriptArgs& in, std::string& error) {
    int32_t id = 0;
    if (!in.Count(2, 2, Usage) || !in.ReadId(1, id)) return false;
    MessageBoxYesNo* box = Find<MessageBoxYesNo>("MessageBoxYesNo", error);
    const PartsData* part = PartsData::Find(id);
    if (!part) error = "no part " + in[1];
    if (!box || !part) return false;
    engine::Services::Get().localization.SetToken("RequireValue",
                                                  std::to_string(part->RequireCookie));
    box->Open(Phrase("Text/ConfirmGetItem"), *part, Logger("yes"));
    return true;
}

bool OpenBuyBackground(ScriptArgs& in, std::string& error) {
    int32_t id = 0;
    if (!in.Count(2, 2, Usage) || !in.ReadId(1, id)) return false;
    MessageBoxYesNo* box = Find<MessageBoxYesNo>("MessageBoxYesNo", error);
    const BackgroundData* item = BackgroundData::Find(id);
    if (!item) error = "no background item " + in[1];
    if (!box || !item) return false;
    engine::Services::Get().localization.SetToken("RequireValue",
                                                  std::to_string(item->RequireCookie));
    box->Open(Phrase("Text/ConfirmGetItem"), *item, Logger("yes"));
    return true;
}

bool OpenNotEnoughCookie(ScriptArgs& in, std::string& error) {
    if (!in.Count(1, 1, Usage)) return false;
    MessageBoxNotEnoughCookie* box =
        Find<MessageBoxNotEnoughCookie>("MessageBoxNotEnoughCookie", error);
    if (!box) return false;
    box->Open(Phrase("Text/NotEnoughCookie"), Logger("yes"));
    return true;
}

bool OpenWithParts(ScriptArgs& in, std::string& error) {
    bool bonus = false;
    std::vector<int32_t> ids;
    if (!in.Count(4, ScriptArgs::NoLimit, Usage) || !in.ReadSwitch(1, bonus) ||
        !in.ReadInts(3, ids))
        return false;
    MessageBoxWithParts* box = Find<MessageBoxWithParts>("MessageBoxWithParts", error);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    bool isGradation = false;
    if (!box || !PartIcons(ids, sprites, isGradation, error)) return false;
    box->Open(sprites, Phrase(in[2]), isGradation, bonus, Logger("yes"), Logger("no"));
    return true;
}

bool OpenGetItem(ScriptArgs& in, std::string& error) {
    int32_t id = 0;
    if (!in.Count(2, 2, Usage) || !in.ReadId(1, id)) return false;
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
    return in.Fail("no part or background item " + in[1]);
}

bool OpenDayItems(ScriptArgs& in, std::string& error) {
    int32_t day = 0;
    std::vector<int32_t> ids;
    if (!in.Count(3, ScriptArgs::NoLimit, Usage) || !in.ReadInt(1, day) || !in.ReadInts(2, ids))
        return false;
    GetItemPopup* popup = Find<GetItemPopup>("GetItemPopup", error);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    bool isGradation = false;
    if (!popup || !PartIcons(ids, sprites, isGradation, error)) return false;
    popup->Open(sprites, 1.25f, day, Phrase("Text/GotAttendanceReward"), isGradation,
                Logger("closed"));
    return true;
}

bool OpenCookies(ScriptArgs& in, std::string& error) {
    int32_t count = 0, day = 0;
    if (!in.Count(3, 3, Usage) || !in.ReadInt(1, count) || !in.ReadInt(2, day)) return false;
    GetItemPopup* popup = Find<GetItemPopup>("GetItemPopup", error);
    if (!popup) return false;
    popup->Open(count, day, Phrase(day > 0 ? "Text/GotAttendanceReward" : "Text/GotCookies"),
                Logger("closed"));
    return true;
}

bool OpenNewItems(ScriptArgs& in, std::string& error) {
    if (!in.Count(1, 1, Usage)) return false;
    NewItems* popup = Find<NewItems>("NewItems", error);
    if (!popup) return false;
    popup->Open();
    return true;
}

// One kind of box: its first word and what opens it.
struct BoxKind {
    std::string_view name;
    bool (*open)(ScriptArgs& in, std::string& error);
};

const BoxKind BoxKinds[] = {
    {"notice", [](ScriptArgs& in, std::string& error) { return OpenMessage(in, false, error); }},
    {"confirm", [](ScriptArgs& in, std::string& error) { return OpenMessage(in, true, error); }},
    {"buy-part", OpenBuyPart},
    {"buy-background", OpenBuyBackground},
    {"not-enough-cookie", OpenNotEnoughCookie},
    {"with-parts", OpenWithParts},
    {"get-item", OpenGetItem},
    {"day-items", OpenDayItems},
    {"cookies", OpenCookies},
    {"new-items", OpenNewItems},
};

bool OpenBox(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, ScriptArgs::NoLimit, Usage)) return false;
    for (const BoxKind& kind : BoxKinds)
        if (in[0] == kind.name) return kind.open(in, error);
    return in.Fail(Usage);
}

const bool registered = [] {
    DebugActions::Register("open-box", &OpenBox);
    return true;
}();

}  // namespace
