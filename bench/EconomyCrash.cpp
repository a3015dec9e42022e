// Crash trials for the economy's save operations: a child process runs one operation after
// another (a random-box draw, a mini-game result or its triple, a spin-wheel prize, a paid line of
// the story, ...) on the real save data and reports each finished operation's number through a
// pipe; it is killed with SIGKILL at a random moment, and the reopened store must show every
// reported operation whole (prize, price and extras together), at most one more, and never a part
// of one: no payment lost or made twice.
//
// Each loop names its operation, writes it in the child, and checks the store's balances against
// the number of operations the store says were done. Other operations add a Loop to `Loops()`.
// Boutique purchases and the store's free daily cookies have theirs too.
//
//   EconomyCrash [--trials N] [--seed S] [--loop NAME] [--max-ops F] [--max-delay-us U]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/KilledChild.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "economy/BoutiqueCandidates.h"
#include "economy/BoutiqueSales.h"
#include "economy/RandomBoxLots.h"
#include "economy/RandomBoxPool.h"
#include "economy/SpinWheelPrize.h"
#include "economy/StoreFreeCookies.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "friendship/ExpTable.h"
#include "friendship/FriendshipProgress.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameResult.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

namespace {

// The store key in which a child counts its finished operations, written in the
// operation's own batch.
constexpr const char* DoneKey = "EconomyCrashDone";
// Cookies the first operation starts from: enough for every draw a trial can
// make.
constexpr int StartCookies = 2'000'000'000;

// One kind of operation under test.
struct Loop {
    const char* name;
    // Runs operation `n` (1, 2, ...) on the loaded save data; false when it was
    // refused.
    std::function<bool(SaveData& saveData, int n)> step;
    // Checks the reopened store after `done` operations; returns a fault or "".
    std::function<std::string(engine::PrefStore& store, int done)> verify;
    // Clovers the store starts with.
    int startClovers = 0;
};

// Plain parts only, so that every prize pays exactly one clover: twelve
// variations and two two-colour hairs. Beside them the story's NPC and its reward
// coat with twelve variations that are no prizes, and boutique 1, outside the random
// box: a top with twelve variations and a background picture.
void LoadTables() {
    PartsData::LoadData(
        "100010,i,eye_010,Eye,0,0,0,0,0,0,0,0,0,0,0,0\n"
        "500010,i,hf_010,HairFront,0,0,0,0,0,0,0,0,0,0,0,0\n"
        "500020,i,hf_020,HairFront,0,0,0,0,0,0,0,0,0,0,0,0\n"
        "800580,i,outer_580,Outer,1,0,0,0,0,0,0,0,0,0,1,0\n"
        "700100,i,top_100,Top,1,1,0,0,0,0,0,0,0,0,0,0");
    std::string variations;
    for (int k = 1; k <= 12; ++k) {
        variations +=
            std::to_string(k) + "00100010,100010,eye_010," + std::to_string(k) + ",D49A4A,,,,,,1\n";
        variations += std::to_string(k) + "00800580,800580,outer_580," + std::to_string(k) +
                      ",F8C29C,,,,,,0\n";
        variations +=
            std::to_string(k) + "00700100,700100,top_100," + std::to_string(k) + ",D49A4A,,,,,,0\n";
    }
    ColorVariationData::LoadData(variations);
    NpcData::LoadData("1,Npc/Name01,100904,FFE6D5,6B4A3A,C28C6A,icon_friendship_01,800580");
    BackgroundData::LoadData("1604,i,bg_011,BackgroundImage,1,0,0,0");
}

// Clovers the story loop starts from: enough for every line a trial can pay.
constexpr int StartClovers = 2'000'000'000;
// The store key in which the story loop adds up the experience of the friendships it
// started again after the maximum level, in the batch that starts one again.
constexpr const char* RetiredExpKey = "EconomyCrashRetiredExp";

// Experience a friendship holds: every level passed and what is gathered in the current one.
int HeldExp(const SaveDataNpcFriendship& record) {
    int exp = record.exp;
    for (int level = 1; level < record.level; ++level) exp += ExpTable::GetRequiredExp(level);
    return exp;
}

// Every paid line costs 3 clovers and earns 30 experience; each level reached owns one more
// variation of the coat (all twelve once a friendship reached the maximum).
std::string VerifyLines(engine::PrefStore& store, int done) {
    const int spent = StartClovers - store.GetInt("Clover");
    const std::string after = " after " + std::to_string(done) + " lines";
    if (spent != 3 * done) return std::to_string(spent) + " clovers spent" + after;
    const auto parsed =
        nlohmann::json::parse(store.GetString("NpcFriendship_1", "{}"), nullptr, false);
    const auto record = SaveDataNpcFriendship::FromJson(parsed);
    if (!record) return "the friendship does not read" + after;
    const int exp = HeldExp(*record) + store.GetInt(RetiredExpKey);
    if (exp != 30 * done) return std::to_string(exp) + " experience" + after;
    const auto owned = IntSet::FromJsonText(store.GetString(SaveData::VariationColorsKey, "[]"));
    const int wanted = store.GetInt(RetiredExpKey) > 0 ? 12 : record->level - 1;
    if (!owned || owned->Count() != wanted)
        return std::to_string(owned ? owned->Count() : -1) + " coat variations owned at level " +
               std::to_string(record->level) + after;
    return "";
}

// Items of the pool the store says are held.
int HeldPrizes(engine::PrefStore& store) {
    int held = 0;
    for (const char* key : {SaveData::VariationColorsKey, SaveData::GradationHairsKey}) {
        const auto set = IntSet::FromJsonText(store.GetString(key, "[]"));
        if (set) held += set->Count();
    }
    return held;
}

// The store key in which the multiple-draw loop counts the held prizes it
// cleared to start the pool again, in the batch that clears them.
constexpr const char* RetiredKey = "EconomyCrashRetired";

// Every prize costs 40 cookies and pays one clover, and is new (one more held
// item) or a repeat (one more star ticket); `done` operations gave between
// `least` and `most` prizes each.
std::string VerifyDraws(engine::PrefStore& store, int done, int least, int most) {
    const int spent = StartCookies - store.GetInt("Cookie");
    const int clovers = store.GetInt("Clover");
    const int tickets = store.GetInt("StarTicket");
    const int held = HeldPrizes(store) + store.GetInt(RetiredKey);
    const int prizes = spent / 40;
    const std::string after = " after " + std::to_string(done) + " draws";
    if (spent % 40 != 0 || prizes < least * done || prizes > most * done)
        return std::to_string(spent) + " cookies spent" + after;
    if (clovers != prizes)
        return std::to_string(clovers) + " clovers for " + std::to_string(prizes) + " prizes" +
               after;
    if (held + tickets != prizes)
        return std::to_string(held) + " held and " + std::to_string(tickets) +
               " star tickets for " + std::to_string(prizes) + " prizes" + after;
    return "";
}

// The pool of the child's run.
RandomBoxPool& Pool(SaveData& saveData) {
    static RandomBoxPool pool;
    if (!pool.IsBuilt()) pool.Build(saveData);
    return pool;
}

// The score of the `n`-th mini-game result: every band and a best score that keeps rising.
int ResultScore(int n) {
    return n % 97;
}

// The mini-game results of operations 1 to `done`: the cookies and clovers paid, with each
// result tripled when `tripled` (its reward kept as owed by the next operation and paid by the
// one after); the best score of the results.
struct ResultTotals {
    long cookies = 0;
    long clovers = 0;
    int best = 0;
};
ResultTotals Results(int done, bool tripled) {
    ResultTotals totals;
    for (int n = 1; n <= done; ++n) {
        const int score = ResultScore(tripled ? (n + 2) / 3 : n);
        const int times = !tripled ? 1 : n % 3 == 1 ? 1 : n % 3 == 0 ? 2 : 0;
        totals.cookies += long(times) * MiniGame::PrizeCookieFor(score);
        totals.clovers += long(times) * MiniGame::PrizeCloverFor(score);
        totals.best = std::max(totals.best, score);
    }
    return totals;
}

// Checks the balances and the stored best score against `expected`.
std::string VerifyResults(engine::PrefStore& store, int done, const ResultTotals& expected,
                          bool checkBest) {
    const std::string after = " after " + std::to_string(done) + " operations";
    const long cookies = long(store.GetInt("Cookie")) - StartCookies;
    if (cookies != expected.cookies)
        return std::to_string(cookies) + " cookies paid, not " + std::to_string(expected.cookies) +
               after;
    if (store.GetInt("Clover") != expected.clovers)
        return std::to_string(store.GetInt("Clover")) + " clovers, not " +
               std::to_string(expected.clovers) + after;
    if (!checkBest) return "";
    const nlohmann::json option =
        nlohmann::json::parse(store.GetString(SaveData::OptionKey, "{}"), nullptr, false);
    const int best = option.is_object() ? option.value("miniGameHighScore", 0) : -1;
    if (best != expected.best)
        return "best score " + std::to_string(best) + ", not " + std::to_string(expected.best) +
               after;
    return "";
}

// The segment of the `k`-th spin: every segment in turn.
int SpinSegment(int k) {
    return k % 8;
}

// Odd operations spin (the prize kept as pending), even ones pay the pending prize: the cookies
// of odd segments, a free draw (one clover, a held item or a star ticket) for even ones.
std::string VerifySpins(engine::PrefStore& store, int done) {
    const std::string after = " after " + std::to_string(done) + " operations";
    long cookies = 0;
    int draws = 0;
    for (int k = 1; k <= done / 2; ++k) {
        cookies += SpinWheelPrize::CookiesFor(SpinSegment(k));
        if (SpinWheelPrize::IsDraw(SpinSegment(k))) ++draws;
    }
    if (long(store.GetInt("Cookie")) - StartCookies != cookies)
        return std::to_string(store.GetInt("Cookie") - StartCookies) + " cookies paid, not " +
               std::to_string(cookies) + after;
    if (store.GetInt("Clover") != draws)
        return std::to_string(store.GetInt("Clover")) + " clovers for " + std::to_string(draws) +
               " draws" + after;
    if (HeldPrizes(store) + store.GetInt("StarTicket") != draws)
        return "held items and star tickets do not make " + std::to_string(draws) + " draws" +
               after;
    const bool pending = store.HasKey(SpinWheelPrize::PendingKey);
    if (pending != (done % 2 == 1))
        return std::string(pending ? "a" : "no") + " pending prize" + after;
    if (pending && store.GetInt(SpinWheelPrize::PendingKey) != SpinSegment((done + 1) / 2))
        return "pending segment " + std::to_string(store.GetInt(SpinWheelPrize::PendingKey)) +
               after;
    return "";
}

// Boutique 1's candidates in the child's run. Once sold out, the pieces won are
// given back (counted under RetiredKey, in the batch of the purchase that needs
// them) and the candidates listed again.
BoutiqueCandidates& Boutique(SaveData& saveData) {
    static BoutiqueCandidates candidates;
    if (!candidates.IsBuilt()) candidates.Build(1, saveData);
    candidates.DropHeld(saveData);
    if (candidates.IsSoldOut()) {
        engine::PrefStore& store = engine::Services::Get().Prefs();
        store.SetInt(RetiredKey, store.GetInt(RetiredKey) + saveData.VariationColors.Count() +
                                     int(saveData.PurchasedItems.Contains(1604)));
        saveData.VariationColors.Clear();
        saveData.PurchasedItems.Clear();
        store.SetString(SaveData::VariationColorsKey, "[]");
        store.SetString(SaveData::PurchasedItemsKey, "[]");
        candidates.Build(1, saveData);
    }
    return candidates;
}

// Every piece costs 50 cookies and is one more held piece; `done` purchases gave
// between `least` and `most` pieces each, and the boutique item counts as looked at.
std::string VerifyPieces(engine::PrefStore& store, int done, int least, int most) {
    const int spent = StartCookies - store.GetInt("Cookie");
    const auto variations =
        IntSet::FromJsonText(store.GetString(SaveData::VariationColorsKey, "[]"));
    const auto items = IntSet::FromJsonText(store.GetString(SaveData::PurchasedItemsKey, "[]"));
    const auto viewed =
        IntSet::FromJsonText(store.GetString(SaveData::ViewedBoutiqueItemsKey, "[]"));
    const int held = (variations ? variations->Count() : 0) + int(items && items->Contains(1604)) +
                     store.GetInt(RetiredKey);
    const int pieces = spent / 50;
    const std::string after = " after " + std::to_string(done) + " purchases";
    if (spent % 50 != 0 || pieces < least * done || pieces > most * done)
        return std::to_string(spent) + " cookies spent" + after;
    if (held != pieces)
        return std::to_string(held) + " pieces held for " + std::to_string(pieces) + " paid" +
               after;
    if (done > 0 && !(viewed && viewed->Contains(1)))
        return "boutique item not marked as looked at" + after;
    return "";
}

const std::vector<Loop>& Loops() {
    static const std::vector<Loop> loops = {
        {"draw",
         [](SaveData& saveData, int) {
             return RandomBoxLots(Pool(saveData))
                 .Single(saveData, RandomBoxPrice::Cookie)
                 .has_value();
         },
         [](engine::PrefStore& store, int done) { return VerifyDraws(store, done, 1, 1); }},
        {"multi-draw",
         [](SaveData& saveData, int) {
             RandomBoxPool& pool = Pool(saveData);
             // A sold-out pool starts again with nothing held, in the same batch as
             // the draw.
             if (!pool.CanUseRandomBox()) {
                 engine::PrefStore& store = engine::Services::Get().Prefs();
                 store.SetInt(RetiredKey, store.GetInt(RetiredKey) +
                                              saveData.VariationColors.Count() +
                                              saveData.GradationHairs.Count());
                 saveData.VariationColors.Clear();
                 saveData.GradationHairs.Clear();
                 store.SetString(SaveData::VariationColorsKey, "[]");
                 store.SetString(SaveData::GradationHairsKey, "[]");
                 pool.Build(saveData);
             }
             return !RandomBoxLots(pool).Multiple(saveData).empty();
         },
         [](engine::PrefStore& store, int done) { return VerifyDraws(store, done, 1, 10); }},
        {"result",
         [](SaveData& saveData, int n) {
             const int score = ResultScore(n);
             MiniGameResult::Pay(MiniGame::PrizeCookieFor(score), MiniGame::PrizeCloverFor(score),
                                 score > saveData.option.miniGameHighScore ? score : -1);
             return true;
         },
         [](engine::PrefStore& store, int done) {
             return VerifyResults(store, done, Results(done, false), true);
         }},
        {"triple",
         [](SaveData&, int n) {
             // A result, its triple's reward (twice the prize owed), then the owed prize paid.
             const int score = ResultScore((n + 2) / 3);
             const int cookies = MiniGame::PrizeCookieFor(score);
             const int clovers = MiniGame::PrizeCloverFor(score);
             if (n % 3 == 1)
                 MiniGameResult::Pay(cookies, clovers, -1);
             else if (n % 3 == 2)
                 MiniGameResult::StorePendingTriple(2 * cookies, 2 * clovers);
             else if (!MiniGameResult::PayPendingTriple())
                 return false;
             return true;
         },
         [](engine::PrefStore& store, int done) {
             std::string fault = VerifyResults(store, done, Results(done, true), false);
             const bool owed = store.HasKey(MiniGameResult::PendingTripleCookiesKey) &&
                               store.HasKey(MiniGameResult::PendingTripleCloversKey);
             const int score = ResultScore((done + 2) / 3);
             if (fault.empty() && owed != (done % 3 == 2))
                 fault = std::string(owed ? "a" : "no") + " triple owed after " +
                         std::to_string(done) + " operations";
             if (fault.empty() && owed &&
                 store.GetInt(MiniGameResult::PendingTripleCookiesKey) !=
                     2 * MiniGame::PrizeCookieFor(score))
                 fault = "a wrong triple owed after " + std::to_string(done) + " operations";
             return fault;
         }},
        {"spin",
         [](SaveData& saveData, int n) {
             if (n % 2 == 1) {
                 SpinWheelPrize::StorePending(SpinSegment((n + 1) / 2));
                 return true;
             }
             const std::optional<int32_t> pending = SpinWheelPrize::Pending();
             if (!pending) return false;
             SpinWheelPrize::Pay(saveData, *pending,
                                 [&saveData] { RandomBoxLots(Pool(saveData)).Gift(saveData); });
             return true;
         },
         [](engine::PrefStore& store, int done) { return VerifySpins(store, done); }},
        {"story-line",
         [](SaveData& saveData, int) {
             SaveDataNpcFriendship record = saveData.GetNpcFriendshipData(1);
             // A friendship at the maximum starts again from level 1, in the same batch as
             // the line, its experience counted aside.
             if (record.level > ExpTable::MaxLevel) {
                 engine::PrefStore& store = engine::Services::Get().Prefs();
                 store.SetInt(RetiredExpKey, store.GetInt(RetiredExpKey) + HeldExp(record));
                 record = SaveDataNpcFriendship{};
                 record.npcId = 1;
             }
             const auto choice = FriendshipProgress::ChooseNext(
                 record, FriendshipProgress::OpenEpisodeOfLevel(record.level),
                 saveData.Clover.Value());
             if (choice.kind != FriendshipProgress::NextKind::PaidLine) return false;
             FriendshipProgress::PayLine(saveData, record);
             return true;
         },
         [](engine::PrefStore& store, int done) { return VerifyLines(store, done); }, StartClovers},
        {"boutique",
         [](SaveData& saveData, int) {
             return BoutiqueSales::Single(saveData, 1, Boutique(saveData)).has_value();
         },
         [](engine::PrefStore& store, int done) { return VerifyPieces(store, done, 1, 1); }},
        {"boutique-multi",
         [](SaveData& saveData, int) {
             return !BoutiqueSales::Multiple(saveData, 1, Boutique(saveData)).empty();
         },
         [](engine::PrefStore& store, int done) { return VerifyPieces(store, done, 1, 10); }},
        {"free-cookies",
         [](SaveData& saveData, int) {
             // The next calendar day after the last gift, then a second try that day.
             const int64_t ahead =
                 saveData.LastStoreFreeCookieDate.DayNumber() - LocalDateTime::Now().DayNumber();
             engine::Clock::AdvanceDays(int(std::max<int64_t>(ahead, 0)) + 1);
             return StoreFreeCookies::Take(saveData) && !StoreFreeCookies::Take(saveData);
         },
         [](engine::PrefStore& store, int done) -> std::string {
             const int paid = store.GetInt("Cookie") - StartCookies;
             if (paid != 10 * done)
                 return std::to_string(paid) + " cookies paid after " + std::to_string(done) +
                        " gifts";
             return "";
         }},
    };
    return loops;
}

// The child: loads the save data from the store and runs operations until
// killed.
[[noreturn]] void RunUntilKilled(const Loop& loop, const std::filesystem::path& folder,
                                 int reportFd) {
    engine::Log::SetConsole(false);
    engine::Services::Get().folders.SetDataDir(folder);
    LoadTables();
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    engine::PrefStore& store = engine::Services::Get().Prefs();
    int n = store.GetInt(DoneKey);
    for (;;) {
        ++n;
        {
            SaveBatch batch;
            if (!loop.step(*saveData, n)) _exit(3);
            store.SetInt(DoneKey, n);
        }
        if (store.HasStagedWrites()) _exit(4);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

// A fresh store for a loop: the starting balances.
void Prepare(const Loop& loop, const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix, ignored);
    engine::PrefStore store(file);
    store.SetInt("Cookie", StartCookies);
    store.SetInt("Clover", loop.startClovers);
    store.Flush();
}

// Checks the reopened store against the last reported operation; returns a fault or "".
std::string Verify(const Loop& loop, const std::filesystem::path& file, int reported) {
    engine::Log::Clear();
    engine::PrefStore store(file);
    if (!store.IsPersistent()) return "store did not open";
    const int done = store.GetInt(DoneKey);
    if (done != reported && done != reported + 1)
        return "operation " + std::to_string(done) + " after reported " + std::to_string(reported);
    return loop.verify(store, done);
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 200;
    unsigned seed = std::random_device{}();
    int maxOps = 30;
    int maxDelayUs = 3000;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--trials")) trials = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoll(argv[i + 1]));
        if (!std::strcmp(argv[i], "--loop")) only = argv[i + 1];
        if (!std::strcmp(argv[i], "--max-ops")) maxOps = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--max-delay-us")) maxDelayUs = std::atoi(argv[i + 1]);
    }
    engine::Log::SetConsole(false);
    std::string pattern = std::filesystem::temp_directory_path() / "mimbrel-economy-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> opsBeforeKill(-maxOps / 4, std::max(0, maxOps));
    std::uniform_int_distribution<int> delay(0, std::max(0, maxDelayUs));

    int failures = 0;
    int ran = 0;
    for (const Loop& loop : Loops()) {
        if (!only.empty() && only != loop.name) continue;
        Prepare(loop, file);
        int reported = 0;
        long totalOps = 0;
        int loopFailures = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int trial = 1; trial <= trials; ++trial) {
            const int wanted = opsBeforeKill(random);
            const bench::KilledChild::Outcome outcome = bench::KilledChild::Run(
                [&](int reportFd) { RunUntilKilled(loop, folder, reportFd); }, wanted,
                delay(random), reported);
            if (!outcome.started) return 2;
            reported = outcome.reported;
            totalOps += outcome.reports;
            const std::string fault =
                outcome.killed ? Verify(loop, file, reported)
                               : "child exited with " + std::to_string(outcome.exitStatus);
            if (!fault.empty()) {
                ++loopFailures;
                std::printf("%s trial %d: FAILED: %s\n", loop.name, trial, fault.c_str());
            }
            // A later trial goes on from what the store really holds.
            reported = engine::PrefStore(file).GetInt(DoneKey);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "%s: %d trials, %ld operations reported, %d done in all, %.1f "
            "s, %d failed\n",
            loop.name, trials, totalOps, reported, seconds, loopFailures);
        failures += loopFailures;
        ran += trials;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::printf("EconomyCrash: seed %u, %d trials, %d passed, %d failed\n", seed, ran,
                ran - failures, failures);
    // Every trial must keep every reported operation whole: the share of failed
    // trials is 0.
    const double failedShare = ran > 0 ? static_cast<double>(failures) / ran : 1;
    std::printf("failed trials: %s\n", bench::Comparison::VerdictLine(failedShare, 0).c_str());
    return failures == 0 && ran > 0 ? 0 : 1;
}
