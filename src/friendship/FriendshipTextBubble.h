#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Subscription.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class NpcData;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The friendship story's talk bubble: the NPC's name, the line typed out a few characters at a
// time with its rich-text tags kept whole, the user's clovers with the label that floats up when
// some are spent, and the next button, which does nothing while a line is typed.
//
// Layout fields (node names): "waitImage" (an image), "consumeCloverValue" (a node with a text
// below it), "cloverText", "npcName", "npcText" (texts), "nextButton" (a UIButton); and
// "typingTextCount" (characters per typing step, at least 1).
class FriendshipTextBubble : public engine::Component {
  public:
    // Real seconds between typing steps.
    static constexpr float TypingStepSeconds = 0.01f;
    // The pulse of the waiting image: towards transparent white and back (seconds each way).
    static constexpr float WaitPulseSeconds = 0.5f;
    // The clover label's flight: its anchored height and text alpha at the end, and its length.
    static constexpr float CloverLabelRiseTo = 140;
    static constexpr float CloverLabelAlpha = 0.5f;
    static constexpr float CloverLabelSeconds = 0.5f;

    const char* TypeName() const override { return "FriendshipTextBubble"; }

    engine::Image* waitImage = nullptr;
    engine::Node* consumeCloverValue = nullptr;
    engine::Text* cloverText = nullptr;
    engine::Text* npcName = nullptr;
    engine::Text* npcText = nullptr;
    UIButton* nextButton = nullptr;
    int32_t typingTextCount = 1;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Ends the clover label's flight and the pulse.
    void OnDestroy() override;

    // Stores what the next button asks for, shows the clover balance and starts the pulse.
    void Initialize(std::function<void()> next);
    // The next button's click.
    void OnClickNext();
    // Shows the NPC's name.
    void SayHello(const NpcData& npcData);
    // Types `conversationLine`; the next button has no action until it is finished.
    engine::Routine TypingTextLine(std::string conversationLine);
    // Floats the clover label up from where it rests; a second spend starts it over.
    void ConsumeClover();

  private:
    // Puts the clover label back where it rests, in its colour, hidden.
    void RestoreCloverLabel();

    std::function<void()> onNext;
    // The clover label's text, resting place and colour.
    engine::Text* cloverLabelText = nullptr;
    engine::Vec2 cloverLabelPosition{};
    engine::Color cloverLabelColor{1, 1, 1, 1};
    bool cloverLabelRemembered = false;
    Subscription cloverSubscription;
};
