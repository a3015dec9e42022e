#pragma once

#include <functional>

#include "app/MissionKind.h"
#include "app/SceneMode.h"
#include "app/SpinWheelOpenType.h"
#include "app/StoreTab.h"
#include "core/Event.h"
#include "core/Signal.h"

class SaveDataBackground;

// What the shell tells the features above it. The shell and the menus publish; a feature
// subscribes in its Awake and drops the subscription in its OnDestroy, so that nothing below
// it has to know it exists. Events nobody listens to log what their button would have opened.
class ShellEvents {
  public:
    // A follow-up run once an advertisement's reward was handled (empty for none).
    using FollowUp = std::function<void()>;

    // The main scene finished its start: studio set up, music playing.
    static inline Event<Signal> MainSceneStarted;
    // The studio is to set itself up from the saved studio as the main scene starts.
    static inline Event<Signal> StudioSetUpAsked;
    // The studio is to hide (an editor opens) or show again (reloading a modified background).
    // Without a studio the shell toggles the studio canvas's children itself.
    static inline Event<bool> StudioShownAsked;
    // The background slot the studio shows was edited and saved.
    static inline Event<Signal> StudioBackgroundSaved;
    // The editing background is to remove every placed object.
    static inline Event<Signal> EditingBackgroundResetAsked;
    // The editing background is to load this saved background with dragging on (null: a new
    // one).
    static inline Event<const SaveDataBackground*> EditingBackgroundLoadAsked;
    // The main scene switched to the studio or an editor.
    static inline Event<SceneMode> ModeChanged;
    // Leaving the editor was asked for (the edit menu leaves the way its exit button does).
    static inline Event<Signal> LeaveEditorAsked;
    // A moment at which the spin-wheel offer may open, by chance.
    static inline Event<SpinWheelOpenType> SpinWheelMoment;
    // The app regained the focus; sent at the end of that frame.
    static inline Event<Signal> FocusRegained;
    // The store was asked for, on this tab.
    static inline Event<StoreTab> StoreAsked{"The store is not available yet"};
    // The random box was asked for.
    static inline Event<Signal> RandomBoxAsked{"The random box is not available yet"};
    // The task of a mission kind was done.
    static inline Event<MissionKind> MissionProgress;
    // The mission list was asked for.
    static inline Event<Signal> MissionsAsked{"Missions are not available yet"};
    // The rewarded cookie advertisement was accepted; the follow-up runs after its reward.
    static inline Event<FollowUp> CookieAdAsked{
        "Rewarded cookie advertisement is not available yet"};
    // An advertisement that may be retried was accepted (short of cookies); the follow-up runs
    // after its reward.
    static inline Event<FollowUp> RetryableAdAsked{
        "Rewarded cookie advertisement is not available yet"};
    // The sub-menu's buttons of the screens above the editors.
    static inline Event<Signal> StoryAsked{"The story is not available yet"};
    static inline Event<Signal> MiniGameAsked{"The mini game is not available yet"};
    static inline Event<Signal> ScreenShotAsked{"The screenshot is not available yet"};
    static inline Event<Signal> OptionsAsked{"The options popup is not available yet"};
    // The app's store page was asked for from the options (the review mission's go-to).
    static inline Event<Signal> StoreReviewAsked{"The store review is not available yet"};
    // The screenshot screen is to open and share its picture at once (the share mission's
    // go-to).
    static inline Event<Signal> ShareAsked{"The screenshot is not available yet"};
    // The official page is to open from the options' hashtag button (the follow mission's
    // go-to).
    static inline Event<Signal> OfficialPageAsked{"The official page is not available yet"};
    // A picture of the edited character alone was asked for (the edit menu's picture button).
    static inline Event<Signal> CharacterPictureAsked{"The character picture is not available yet"};
};
