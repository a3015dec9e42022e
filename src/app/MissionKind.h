#pragma once

// The kinds of mission whose progress the rest of the game reports, one per tracker class.
enum class MissionKind {
    GetParts,
    SaveCharacter,
    SaveBackground,
    ShareCharacter,
    GetFreeCookies,
    FollowOfficial,
    WriteReview,
};
