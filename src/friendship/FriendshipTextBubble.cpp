/*
 * Runs the talk bubble: it types a line step by step, follows the clover balance and animates the
 * cost label. Initialize must come first, as it stores the next action and looks up the label's
 * text. TypingTextLine takes the button's action away while it runs and gives it back at the end.
 * ConsumeClover and RestoreCloverLabel share the remembered position and colour, valid only while
 * `cloverLabelRemembered` is set.
 */
#include "friendship/FriendshipTextBubble.h"

#include <utility>

#include "data/NpcData.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "friendship/TextTyping.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(FriendshipTextBubble)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(FriendshipTextBubble, "",
                      {{"waitImage", Node, true},
                       {"consumeCloverValue", Node, true},
                       {"cloverText", Node, true},
                       {"npcName", Node, true},
                       {"npcText", Node, true},
                       {"nextButton", Node, true},
                       {"typingTextCount", Integer}})

void FriendshipTextBubble::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    waitImage = binder.Find<engine::Image>(fields, "waitImage");
    consumeCloverValue = binder.FindNode(fields, "consumeCloverValue");
    cloverText = binder.Find<engine::Text>(fields, "cloverText");
    npcName = binder.Find<engine::Text>(fields, "npcName");
    npcText = binder.Find<engine::Text>(fields, "npcText");
    nextButton = binder.Find<UIButton>(fields, "nextButton");
    typingTextCount =
        static_cast<int32_t>(engine::LayoutBinder::Int(fields, "typingTextCount", typingTextCount));
}

// The flight carries this component as its id, while the pulse is found through the image it
// colours, so two kills are needed.
void FriendshipTextBubble::OnDestroy() {
    engine::TweenManager::Kill(this);
    if (waitImage) engine::TweenManager::Kill(waitImage);
}

void FriendshipTextBubble::Initialize(std::function<void()> next) {
    onNext = std::move(next);
    if (nextButton) nextButton->onPointerClick = [this] { OnClickNext(); };
    if (SaveData* saveData = SaveData::Instance(); saveData && cloverText)
        cloverSubscription = saveData->Clover.Subscribe(
            [this](int32_t clovers) { cloverText->SetText(std::to_string(clovers)); });
    // Loops without end. The link to the node pauses the pulse while TypingTextLine hides the
    // image and resumes it when the image returns.
    if (waitImage)
        engine::Tween::ColorTo(waitImage, {1, 1, 1, 0}, WaitPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(waitImage->GetNode(), engine::LinkBehavior::PauseOnDisablePlayOnEnable);
    if (consumeCloverValue) {
        cloverLabelText = consumeCloverValue->GetComponentInChildren<engine::Text>(true);
        consumeCloverValue->SetActive(false);
    }
}

void FriendshipTextBubble::OnClickNext() {
    if (onNext) onNext();
}

void FriendshipTextBubble::SayHello(const NpcData& npcData) {
    if (npcName)
        npcName->SetText(engine::Services::Get().localization.GetPhrase(npcData.NameLocaleKey));
}

// The line is taken by value because the routine outlives the call that starts it and needs its
// own copy across the waits.
engine::Routine FriendshipTextBubble::TypingTextLine(std::string conversationLine) {
    if (npcText) npcText->SetText("");
    if (waitImage) waitImage->GetNode()->SetActive(false);
    // The action and the waiting image come back only after the last step, so a run must reach its
    // end before a tap counts again.
    if (nextButton) nextButton->onPointerClick = nullptr;
    TextTyping typing(std::move(conversationLine), typingTextCount);
    while (!typing.Finished()) {
        const std::string& shown = typing.Step();
        if (npcText) npcText->SetTypedText(shown, typing.Line());
        // Waits in real time, so a changed game speed doesn't affect typing. At one character per
        // step, 50 characters take at least about half a second.
        co_await engine::WaitForSecondsRealtime{TypingStepSeconds};
    }
    if (waitImage) waitImage->GetNode()->SetActive(true);
    if (nextButton) nextButton->onPointerClick = [this] { OnClickNext(); };
}

void FriendshipTextBubble::RestoreCloverLabel() {
    // The flag makes a repeated call harmless, and before the first flight there is nothing to put
    // back.
    if (!consumeCloverValue || !cloverLabelRemembered) return;
    consumeCloverValue->Rect().SetAnchoredPosition(cloverLabelPosition);
    if (cloverLabelText) cloverLabelText->SetColor(cloverLabelColor);
    consumeCloverValue->SetActive(false);
    cloverLabelRemembered = false;
}

void FriendshipTextBubble::ConsumeClover() {
    if (!consumeCloverValue) return;
    // The old flight must end and the label return before its position is read. Otherwise a second
    // spend in mid-flight, say at height 120 with a rest at 100, would remember 120 as the resting
    // place and the label would creep upwards.
    engine::TweenManager::Kill(this);
    RestoreCloverLabel();
    cloverLabelPosition = consumeCloverValue->Rect().AnchoredPosition();
    if (cloverLabelText) cloverLabelColor = cloverLabelText->GetColor();
    cloverLabelRemembered = true;
    consumeCloverValue->SetActive(true);
    engine::Sequence flight = engine::Tween::MakeSequence();
    flight.Append(
        engine::Tween::MoveAnchoredY(consumeCloverValue, CloverLabelRiseTo, CloverLabelSeconds));
    if (cloverLabelText) {
        engine::Color faded = cloverLabelColor;
        faded.a = CloverLabelAlpha;
        // Joined, so the fade runs alongside the rise instead of after it.
        flight.Join(engine::Tween::ColorTo(cloverLabelText, faded, CloverLabelSeconds));
    }
    flight.SetId(this);
    // Tied to the kill, so a flight cut short also puts the label back.
    flight.OnKill([this] { RestoreCloverLabel(); });
}
