#pragma once

#include <filesystem>
#include <vector>

class BackgroundData;

namespace bench {

// The save of a user who has played for a while, written into a data folder through the game's
// own save operations: 1 000 character slots, 30 of them placed on the studio, and the studio's
// background with 100 objects and 20 text boxes. The launch and memory benchmarks start the app
// on copies of it.
class PopulatedSave {
  public:
    static constexpr int CharacterSlots = 1000;
    static constexpr int PlacedCharacters = 30;
    static constexpr int Objects = 100;
    static constexpr int TextBoxes = 20;

    // The rows of the loaded background table by what they place (the empty row left out).
    struct BackgroundRows {
        std::vector<const BackgroundData*> objects, boxes, pictures;
    };
    static BackgroundRows SortedBackgroundRows();

    // Writes the save into `folder` (the app's data folder) with the packages in `content`;
    // false when it could not be.
    static bool Write(const std::filesystem::path& folder, const std::filesystem::path& content);
};

}  // namespace bench
