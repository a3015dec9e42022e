#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class BackgroundData;
class PartsData;
class SaveData;

// What one boutique item holds and what the user can still win from it: the colour variations
// of its parts that have them, its parts without variations and its background items. Package
// rows (owned by everyone) are neither listed nor sold. Built once; picks only take candidates
// out, and a candidate the user came to own in another way leaves the list when a pick meets it.
class BoutiqueCandidates {
  public:
    // A uniform integer in [0, size); the game's generator unless a test gives its own.
    using Pick = std::function<int(int size)>;

    // What a candidate is: the id spaces of background items and colour variations overlap.
    enum class Kind {
        Background,
        Variation,
        Part,
    };

    // One piece that can be won.
    struct Candidate {
        int32_t id = 0;
        Kind kind = Kind::Part;
        // The part a variation recolours; the id itself for a part; 0 for a background item.
        int32_t partTypeId = 0;
    };

    // Empty candidates picking with the game's generator.
    BoutiqueCandidates();
    explicit BoutiqueCandidates(Pick pick);

    // Lists the rows of boutique item `shopIndex` in table order and the candidates the user
    // does not hold now.
    void Build(int32_t shopIndex, const SaveData& saveData);
    // True once Build ran with some row listed.
    bool IsBuilt() const { return !partsContents.empty() || !backgroundContents.empty(); }

    // The rows of the item, in table order.
    const std::vector<const PartsData*>& PartsContents() const { return partsContents; }
    const std::vector<const BackgroundData*>& BackgroundContents() const {
        return backgroundContents;
    }
    // What can still be won, in the order it was listed.
    const std::vector<Candidate>& Candidates() const { return candidates; }
    // True when nothing is left to win.
    bool IsSoldOut() const { return candidates.empty(); }

    // True when the user holds the piece.
    static bool IsHeld(const SaveData& saveData, const Candidate& candidate);
    // Takes every held candidate out.
    void DropHeld(const SaveData& saveData);
    // Takes out one candidate the user does not hold, uniformly (a forced one first); none when
    // none is left.
    std::optional<Candidate> TakeRandom(const SaveData& saveData);

    // Makes the next picks return these ids in order; false with the reason in `error` (and
    // nothing queued) when one of them is not a candidate now. A forced id that is no longer a
    // candidate when its pick comes is dropped with a log line and that pick is random.
    bool Force(const std::vector<int32_t>& ids, std::string& error);

  private:
    // The position of candidate `id`, or none.
    std::optional<size_t> IndexOf(int32_t id) const;
    // Takes the candidate at `index` out and returns it.
    Candidate TakeAt(size_t index);

    Pick pick;
    std::vector<const PartsData*> partsContents;
    std::vector<const BackgroundData*> backgroundContents;
    std::vector<Candidate> candidates;
    // Ids the next picks must return.
    std::deque<int32_t> forced;
};
