/*
 * Sells boutique pieces for cookies. Both purchases first drop held candidates, so that the price
 * and the sold-out check count only pieces that can be given, and then check the cookies. Only
 * after that do they draw pieces, give them and charge.
 */
#include "economy/BoutiqueSales.h"

#include <algorithm>

#include "data/GameConst.h"
#include "economy/BoutiqueShowing.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

using Candidate = BoutiqueCandidates::Candidate;

int32_t BoutiqueSales::PieceCookies() {
    return GameConst::ConsumeCookieForBoutiqueItem;
}

int32_t BoutiqueSales::MultipleCookies(const SaveData& saveData, BoutiqueCandidates& candidates) {
    candidates.DropHeld(saveData);
    // With 3 pieces left and a limit of 10, the price covers 3 pieces.
    const size_t pieces =
        std::min(candidates.Candidates().size(), size_t(GameConst::MultiRandomBoxCount));
    return PieceCookies() * static_cast<int32_t>(pieces);
}

std::optional<Candidate> BoutiqueSales::Single(SaveData& saveData, int32_t shopIndex,
                                               BoutiqueCandidates& candidates) {
    candidates.DropHeld(saveData);
    if (candidates.IsSoldOut() || saveData.Cookie.Value() < PieceCookies()) return std::nullopt;
    const std::optional<Candidate> piece = candidates.TakeRandom(saveData);
    if (!piece) return std::nullopt;
    // The batch must exist before the first change to the save data, so that the piece and its
    // charge are stored together.
    SaveBatch operation;
    saveData.ViewedBoutiqueItem(shopIndex);
    BoutiqueShowing::Give(saveData, piece->id);
    saveData.Cookie.SetValue(saveData.Cookie.Value() - PieceCookies());
    return piece;
}

std::vector<Candidate> BoutiqueSales::Multiple(SaveData& saveData, int32_t shopIndex,
                                               BoutiqueCandidates& candidates) {
    std::vector<Candidate> pieces;
    const int32_t asked = MultipleCookies(saveData, candidates);
    // Zero means nothing is left to win. Nothing has been drawn yet, so a refusal costs no
    // candidate.
    if (asked == 0 || saveData.Cookie.Value() < asked) return pieces;
    SaveBatch operation;
    while (pieces.size() < size_t(GameConst::MultiRandomBoxCount)) {
        const std::optional<Candidate> piece = candidates.TakeRandom(saveData);
        if (!piece) break;
        BoutiqueShowing::Give(saveData, piece->id);
        pieces.push_back(*piece);
    }
    if (pieces.empty()) return pieces;
    saveData.ViewedBoutiqueItem(shopIndex);
    // The charge follows the pieces really given, not the price asked.
    saveData.Cookie.SetValue(saveData.Cookie.Value() -
                             PieceCookies() * static_cast<int32_t>(pieces.size()));
    return pieces;
}
