#pragma once

#include <cstddef>
#include <cstdint>

// The game's tuning constants.
class GameConst {
  public:
    // Rotation step of placed objects, in degrees.
    static constexpr float ObjectRotateSnapAngle = 22.5f;
    // Cookies paid for an ordinary attendance day.
    static constexpr int32_t AttendanceCookieCount = 10;
    // Every this many attendance days pay parts instead of cookies.
    static constexpr int32_t AttendancePartsRewardCycle = 7;
    // SetIndex of the bonus reward of an attendance set.
    static constexpr int32_t AttendanceSetBonusIndex = 5;
    // Attendance days that complete a set.
    static constexpr int32_t AttendanceSetCompleteDays = 28;
    // Item ids above this value are colour-variation ids.
    static constexpr int32_t ColorVariationItemIndexStart = 100000000;
    // Most colour variations one part offers; icons in the colour-variation selector.
    static constexpr int32_t ColorVariationMaxCount = 16;
    // Cookie price of one boutique purchase.
    static constexpr int32_t ConsumeCookieForBoutiqueItem = 50;
    // Clovers paid per NPC talk.
    static constexpr int32_t ConsumeCloverForNpcTalk = 3;
    // Cookie price of one random-box draw.
    static constexpr int32_t ConsumeCookieForRandomBox = 40;
    // Standard cookie price of a catalogue item.
    static constexpr int32_t ConsumeStandardCookieForItem = 50;
    // Star tickets paid per random-box draw.
    static constexpr int32_t ConsumeStarTicketForOnce = 10;
    // Cookies of the daily free gift.
    static constexpr int32_t DailyFreeCookieCount = 10;
    // Friendship episodes per chapter.
    static constexpr int32_t EpisodeCountPerChapter = 8;
    // Friendship experience earned per NPC talk.
    static constexpr int32_t FriendshipExpPerNpcTalk = 30;
    // Columns of the item catalogue's grid.
    static constexpr int32_t ItemSelectorColumnCount = 3;
    // Studio units per unit of the placement offset of placed characters: a copy of a character
    // placed after another lands far enough from it to be seen as a second figure.
    static constexpr float PlacedCharacterOffsetScale = 5.0f;
    // Friendship levels per episode.
    static constexpr int32_t MaxLevelPerEpisode = 6;
    // Lives in the mini game.
    static constexpr int32_t MiniGameLifeCount = 3;
    // Starting speed of the mini game's handle, in interface units per second.
    static constexpr int32_t MiniGameHandleStartSpeed = 700;
    // Handle speed added per mini-game wave, in interface units per second.
    static constexpr int32_t MiniGameHandleSpeedPerWave = 70;
    // Draws in a multiple random-box draw.
    static constexpr int32_t MultiRandomBoxCount = 10;
    // NPC lines per friendship episode.
    static constexpr int32_t NpcTextCountPerEpisode = 30;
    // NPC lines added per friendship level.
    static constexpr int32_t NpcTextCountPerLevel = 5;
    // Cookies paid for watching a rewarded advertisement.
    static constexpr int32_t RewardedAdsCookieAmount = 100;
    // Most characters of a character's name and of its note (the detail popup's field limits).
    static constexpr int32_t CharacterNameLimit = 16;
    static constexpr int32_t CharacterNoteLimit = 80;
    // Most characters of a text box.
    static constexpr int32_t TextBoxTextLimit = 200;
    // Largest distance of a stored position from the canvas origin, in canvas units: far beyond
    // any canvas, so only values no editing can make are clamped.
    static constexpr float StoredPositionLimit = 100000.0f;
    // Smallest and largest size of a stored scale (its sign keeps the mirroring).
    static constexpr float StoredScaleMinimum = 0.01f;
    static constexpr float StoredScaleLimit = 100.0f;
    // Number of skin colour presets.
    static constexpr int32_t SkinPresetCount = 29;
    // Steps an editing session (an editor, or the studio while the app runs) can undo.
    static constexpr size_t UndoHistorySteps = 100;
    // Wheel notches over an entity less than this many seconds apart scale it in one step.
    static constexpr double WheelBurstSeconds = 0.5;
};
