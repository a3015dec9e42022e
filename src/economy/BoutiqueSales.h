#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/BoutiqueCandidates.h"

class SaveData;

// Boutique purchases as save-data operations: each gives its pieces, marks the boutique item as
// looked at and takes 50 cookies for every piece given, all staged and flushed once, so that a
// crash keeps the whole purchase or none of it. A purchase that cannot give anything is refused
// before anything changes.
class BoutiqueSales {
  public:
    // Cookies one piece costs.
    static int32_t PieceCookies();
    // Cookies a multiple purchase asks for: one piece's price for each piece it would give
    // (what is left, at most 10). Held candidates are taken out first.
    static int32_t MultipleCookies(const SaveData& saveData, BoutiqueCandidates& candidates);

    // One piece of boutique item `shopIndex`; none when fewer than 50 cookies are held or
    // nothing is left to win.
    static std::optional<BoutiqueCandidates::Candidate> Single(SaveData& saveData,
                                                               int32_t shopIndex,
                                                               BoutiqueCandidates& candidates);
    // Up to 10 pieces; empty when nothing is left or the cookies do not reach MultipleCookies.
    static std::vector<BoutiqueCandidates::Candidate> Multiple(SaveData& saveData,
                                                               int32_t shopIndex,
                                                               BoutiqueCandidates& candidates);
};
