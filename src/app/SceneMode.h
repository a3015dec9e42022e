#pragma once

// What the main scene is showing: the studio or one of the two editors.
enum class SceneMode {
    Studio,
    CharacterEditing,
    BackgroundEditing,
};
