/*
 * Plays a timed overlay as one tween sequence that swaps two images and then hides its own node.
 * Open resets the images and the completed flag and builds the sequence; its last callback sets
 * the flag, which the mini game polls before it lets the lanes run.
 */
#include "minigame/MiniGameReadyGo.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"

MIMBREL_REGISTER_COMPONENT(MiniGameReadyGo)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MiniGameReadyGo, "",
                      {{"backgroundImage", Node, true},
                       {"goImage", Node, true},
                       {"readyImage", Node, true}})

void MiniGameReadyGo::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    backgroundImage = binder.FindNode(fields, "backgroundImage");
    goImage = binder.FindNode(fields, "goImage");
    readyImage = binder.FindNode(fields, "readyImage");
}

void MiniGameReadyGo::Open() {
    GetNode()->SetActive(true);
    isCompleted = false;
    if (readyImage) readyImage->SetActive(true);
    if (goImage) goImage->SetActive(false);
    // A restart can come in mid-countdown. The old sequence's callbacks would otherwise still swap
    // the images and complete the new countdown early.
    sequence.Kill();
    sequence = engine::Tween::MakeSequence();
    if (backgroundImage) {
        // Start scales are set by hand before the tweens: the background opens sideways from zero
        // width, "ready" upwards from zero height.
        backgroundImage->Rect().SetLocalScale({0, 1});
        sequence.Join(engine::Tween::ScaleX(backgroundImage, 1, 0.2f));
    }
    if (readyImage) {
        readyImage->Rect().SetLocalScale({1, 0});
        sequence.Join(engine::Tween::ScaleY(readyImage, 1, 0.4f));
    }
    if (goImage) {
        goImage->Rect().SetLocalScale({2, 2});
        sequence.Join(engine::Tween::Scale(goImage, 1.0f, 0.2f));
    }
    sequence.InsertCallback(GoTime, [this] {
        if (readyImage) readyImage->SetActive(false);
        if (goImage) goImage->SetActive(true);
    });
    // "Go" stays up for 0.641 s, from 1.0 s to 1.641 s.
    sequence.InsertCallback(EndTime, [this] {
        GetNode()->SetActive(false);
        isCompleted = true;
    });
    sequence.SetLink(GetNode());
}

void MiniGameReadyGo::SetPaused(bool paused) {
    if (paused)
        sequence.Pause();
    else
        sequence.Play();
}
