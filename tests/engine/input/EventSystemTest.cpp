/*
 * Drives pointer input through a scene of boxes and checks which nodes the event system calls and
 * in what order. Small components sit on the nodes and append lines such as "A:down" to one shared
 * list, so a single comparison covers the receiver, the order and the absence of further events.
 * Input is injected per pointer, or built as SDL events in the hover test, and a frame has to run
 * before it is delivered. Boxes are placed by their centre, counted from the parent's lower left
 * corner with y pointing up, and the tap positions follow from that.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// Every event a node receives, as "Name:kind" in the order they came.
std::vector<std::string> received;

// Receives every pointer event and writes it down.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
  public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
    void OnBeginDrag(PointerEventData& e) override {
        Note("begin");
        // Kept so that a test can tell the point of the press from the point where the drag began.
        lastPress = e.pressPosition;
    }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnScroll(PointerEventData& e) override {
        Note("scroll");
        lastDelta = e.scrollDelta;
    }
    void OnSelect() override { Note("select"); }
    void OnDeselect() override { Note("deselect"); }

    // Written by both drag and scroll, so it holds the delta of whichever came last.
    Vec2 lastDelta;
    Vec2 lastPress;

  private:
    void Note(const char* kind) { received.push_back(GetNode()->Name() + ":" + kind); }
};

// Handles presses and clicks only, like a button.
class Presser : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
  public:
    // Without a drag interface this component is passed over in the search for a drag handler,
    // which lets tests split press and drag between a child and its ancestor.
    void OnPointerDown(PointerEventData&) override {
        received.push_back(GetNode()->Name() + ":down");
    }
    void OnPointerUp(PointerEventData&) override { received.push_back(GetNode()->Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override {
        received.push_back(GetNode()->Name() + ":click");
    }
};

// Notes the mouse entering and leaving.
class Hover : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    void OnPointerEnter(PointerEventData&) override {
        received.push_back(GetNode()->Name() + ":enter");
    }
    void OnPointerExit(PointerEventData&) override {
        received.push_back(GetNode()->Name() + ":exit");
    }
};

// Destroys its own node when pressed.
class SelfDestroyer : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    // The node goes away while its own handler is still running, so the caller must not touch the
    // node or this component once the call returns.
    void OnPointerDown(PointerEventData&) override { Node::DestroyImmediate(GetNode()); }
    // Uses a fixed text instead of the node's name, since the node would already be gone if this
    // were called.
    void OnPointerUp(PointerEventData&) override { received.push_back("destroyed node got up"); }
};

using Events = std::vector<std::string>;

class EventSystemTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // The list is global and outlives a test, so leftovers would break the exact comparisons
        // of the next one.
        received.clear();
    }
};

TEST_F(EventSystemTest, TapDeliversDownUpClickToTheHitNode) {
    Node* a = MakeBox(canvas, "A", {200, 200}, {100, 100});
    a->AddComponent<Recorder>();
    MakeBox(canvas, "Other", {600, 200}, {100, 100})->AddComponent<Recorder>();
    Tap({210, 190});
    // The drag candidate hears of the press right after down, even if no drag follows. On release,
    // up comes before click.
    EXPECT_EQ(received, (Events{"A:down", "A:init", "A:up", "A:click"}));
    received.clear();
    // A spans 150 to 250 on both axes and Other 550 to 650 across, so this point lies outside
    // both.
    Tap({400, 400});
    EXPECT_TRUE(received.empty());
}

TEST_F(EventSystemTest, HandlerOnNearestAncestorReceives) {
    Node* panel = MakeBox(canvas, "Panel", {500, 500}, {400, 400});
    panel->AddComponent<Recorder>();
    Node* group = MakeNode(panel, "Group", {200, 200}, {200, 200});
    group->AddComponent<Presser>();
    // Group's centre is at 300 + 200 = 500 and Icon's at 400 + 100 = 500, so the tap lands on
    // Icon, which has no handler, and the search climbs from there.
    MakeBox(group, "Icon", {100, 100}, {50, 50});
    Tap({500, 500});
    // Presses go to the nearest presser; the drag candidate is the nearest drag handler.
    EXPECT_EQ(received, (Events{"Group:down", "Panel:init", "Group:up", "Group:click"}));
}

TEST_F(EventSystemTest, DisabledHandlersAreSkipped) {
    Node* panel = MakeBox(canvas, "Panel", {500, 500}, {400, 400});
    panel->AddComponent<Presser>();
    Node* child = MakeBox(panel, "Child", {200, 200}, {100, 100});
    // Child is still the box that gets hit. Its disabled handler does not end the search, which
    // goes on to Panel.
    child->AddComponent<Presser>()->SetEnabled(false);
    Tap({500, 500});
    EXPECT_EQ(received, (Events{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverTheSameHandler) {
    MakeBox(canvas, "A", {200, 200}, {100, 100})->AddComponent<Presser>();
    MakeBox(canvas, "B", {400, 200}, {100, 100})->AddComponent<Presser>();
    Down({200, 200});
    Up({400, 200});
    // The up goes to the node that was pressed, not to the one under the pointer, and B hears
    // nothing of a press that began elsewhere.
    EXPECT_EQ(received, (Events{"A:down", "A:up"}));
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThresholdAndCancelsTheClick) {
    auto* r = MakeBox(canvas, "A", {500, 500}, {400, 400})->AddComponent<Recorder>();
    Down({500, 500});
    // A move of 6 units is still a press, while 11 units from the same point is a drag.
    MoveTo({506, 500});
    EXPECT_EQ(received, (Events{"A:down", "A:init"}));
    MoveTo({511, 500});
    // The move that crosses the threshold brings both begin and the first drag.
    EXPECT_EQ(received, (Events{"A:down", "A:init", "A:begin", "A:drag"}));
    // The press position stays where the pointer went down, not at 511 where the drag was
    // recognised.
    EXPECT_EQ(r->lastPress, Vec2(500, 500));
    MoveTo({530, 490});
    // The delta counts from the previous move, not from the press: 530 - 511 = 19 and 490 - 500 =
    // -10.
    EXPECT_EQ(r->lastDelta, Vec2(19, -10));
    Up({530, 490});
    // The pointer is still over A on release, yet no click comes because a drag had begun. Here up
    // arrives before end.
    EXPECT_EQ(received,
              (Events{"A:down", "A:init", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}));
}

TEST_F(EventSystemTest, DragTakenOverByAncestorReleasesThePressedChild) {
    Node* list = MakeBox(canvas, "List", {500, 500}, {400, 400});
    list->AddComponent<Recorder>();
    MakeBox(list, "Item", {200, 200}, {100, 100})->AddComponent<Presser>();
    Down({500, 500});
    MoveTo({500, 530});
    Up({500, 530});
    // Item gets its up as soon as List begins the drag, between begin and the first drag, so it
    // does not stay pressed while the list moves. The real release then brings it neither a second
    // up nor a click.
    EXPECT_EQ(received,
              (Events{"Item:down", "List:init", "List:begin", "Item:up", "List:drag", "List:end"}));
}

TEST_F(EventSystemTest, GraphicsThatDoNotCatchRaysAreSkipped) {
    MakeBox(canvas, "Below", {300, 300}, {200, 200})->AddComponent<Presser>();
    Node* above = MakeBox(canvas, "Above", {300, 300}, {200, 200});
    above->AddComponent<Presser>();
    // Above is in front and has a handler, but without raycast the hit falls to the box behind it.
    above->GetComponent<Box>()->SetRaycastTarget(false);
    Tap({300, 300});
    EXPECT_EQ(received, (Events{"Below:down", "Below:up", "Below:click"}));
}

TEST_F(EventSystemTest, LaterSiblingIsInFrontAndBlocksWithoutHandler) {
    MakeBox(canvas, "Below", {300, 300}, {200, 200})->AddComponent<Presser>();
    // Cover has no handler and Below is its sibling, not its ancestor, so climbing from the hit
    // finds nobody.
    MakeBox(canvas, "Cover", {300, 300}, {200, 200});
    Tap({300, 300});
    EXPECT_TRUE(received.empty());
    // Being over the UI depends on a graphic being hit, not on a handler being found.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    Input::InjectPointerMove(0, {1500, 900});
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

TEST_F(EventSystemTest, TopmostCanvasWins) {
    Node* high = MakeCanvas("High", 5);
    // Low is created after High, so creation order alone would put it in front. The larger number,
    // 5 against 1, decides instead.
    Node* low = MakeCanvas("Low", 1);
    MakeBox(high, "OnHigh", {300, 300}, {200, 200})->AddComponent<Presser>();
    MakeBox(low, "OnLow", {300, 300}, {200, 200})->AddComponent<Presser>();
    Tap({300, 300});
    EXPECT_EQ(received, (Events{"OnHigh:down", "OnHigh:up", "OnHigh:click"}));
    // A hidden canvas catches nothing.
    high->SetActive(false);
    received.clear();
    Tap({300, 300});
    EXPECT_EQ(received, (Events{"OnLow:down", "OnLow:up", "OnLow:click"}));
}

TEST_F(EventSystemTest, ClippedPartOfAGraphicIsNotHit) {
    MakeBox(canvas, "Back", {500, 500}, {1000, 1000})->AddComponent<Presser>();
    Node* viewport = MakeNode(canvas, "Viewport", {500, 500}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    // The item reaches out of the viewport to the right.
    MakeBox(viewport, "Item", {200, 100}, {300, 100})->AddComponent<Presser>();
    // Item spans 450 to 750 across, but Viewport ends at 600. The tap at 650 is inside Item's own
    // rectangle and outside the mask, so Back gets it, while 550 is inside both.
    Tap({650, 500});
    EXPECT_EQ(received, (Events{"Back:down", "Back:up", "Back:click"}));
    received.clear();
    Tap({550, 500});
    EXPECT_EQ(received, (Events{"Item:down", "Item:up", "Item:click"}));
}

TEST_F(EventSystemTest, TransparentPartOfAnImageLetsTheRayThrough) {
    MakeBox(canvas, "Back", {500, 500}, {1000, 1000})->AddComponent<Presser>();
    Node* shape = MakeNode(canvas, "Shape", {500, 500}, {200, 100});
    // Left half opaque, right half clear.
    auto texture = std::make_shared<Texture>("half", 2, 1,
                                             std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 0});
    auto* image = shape->AddComponent<Image>();
    image->SetSprite(Sprite::FromTexture(texture));
    // Shape spans 400 to 600, so the tap at 450 falls on the opaque texel. The one at 550 falls on
    // the texel with alpha 0, which is below 0.5, and goes through to Back.
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    shape->AddComponent<Presser>();
    Tap({450, 500});
    EXPECT_EQ(received, (Events{"Shape:down", "Shape:up", "Shape:click"}));
    received.clear();
    Tap({550, 500});
    EXPECT_EQ(received, (Events{"Back:down", "Back:up", "Back:click"}));
    // Without a threshold the whole rectangle catches rays.
    image->SetAlphaHitTestMinimumThreshold(0);
    received.clear();
    Tap({550, 500});
    EXPECT_EQ(received, (Events{"Shape:down", "Shape:up", "Shape:click"}));
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsRaysThrough) {
    MakeBox(canvas, "Back", {500, 500}, {1000, 1000})->AddComponent<Presser>();
    Node* overlay = MakeBox(canvas, "Overlay", {500, 500}, {400, 400});
    overlay->AddComponent<Presser>();
    // The group sits on Overlay itself, so its own graphic stops catching rays although its
    // handler stays enabled.
    overlay->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap({500, 500});
    EXPECT_EQ(received, (Events{"Back:down", "Back:up", "Back:click"}));
}

TEST_F(EventSystemTest, PressedNodeDestroyedBeforeReleaseIsSafe) {
    Node* a = MakeBox(canvas, "A", {200, 200}, {100, 100});
    a->AddComponent<Presser>();
    Down({200, 200});
    // A is destroyed between press and release, while it is still the pressed node. The release
    // must then reach no one, which leaves the single down in the list.
    Node::DestroyImmediate(a);
    Up({200, 200});
    EXPECT_EQ(received, (Events{"A:down"}));

    MakeBox(canvas, "B", {200, 200}, {100, 100})->AddComponent<SelfDestroyer>();
    Tap({200, 200});
    // One more frame after the tap gives a late delivery to the destroyed node the chance to show.
    // The list is not cleared in between, so A:down is still the one from the first half.
    Frame();
    EXPECT_EQ(received, (Events{"A:down"}));
}

TEST_F(EventSystemTest, FingersAreTrackedSeparately) {
    MakeBox(canvas, "A", {200, 200}, {100, 100})->AddComponent<Presser>();
    MakeBox(canvas, "B", {600, 200}, {100, 100})->AddComponent<Presser>();
    Input::InjectPointerDown(1, {200, 200});
    Input::InjectPointerDown(2, {600, 200});
    // Both presses wait for this one frame and are delivered in the order they were injected.
    Frame();
    EXPECT_EQ(received, (Events{"A:down", "B:down"}));
    // The fingers lift in the reverse order of their presses. Each still clicks its own box, so
    // the pressed node is kept per pointer and not once for the whole system.
    Up({600, 200}, 2);
    EXPECT_EQ(received, (Events{"A:down", "B:down", "B:up", "B:click"}));
    Up({200, 200}, 1);
    EXPECT_EQ(received, (Events{"A:down", "B:down", "B:up", "B:click", "A:up", "A:click"}));
}

TEST_F(EventSystemTest, WheelScrollsWhatIsUnderTheMouse) {
    auto* r = MakeBox(canvas, "List", {500, 500}, {400, 400})->AddComponent<Recorder>();
    // The wheel event carries no position here, so the mouse has to be moved over the list first.
    MoveTo({500, 500});
    Input::InjectWheel({0, -2});
    Frame();
    EXPECT_EQ(received, (Events{"List:scroll"}));
    EXPECT_EQ(r->lastDelta, Vec2(0, -2));
    MoveTo({1500, 1000});
    Input::InjectWheel({0, 1});
    Frame();
    // The mouse has left the list, so the second wheel step adds no entry.
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(EventSystemTest, EnterAndExitFollowTheMouseThroughTheTree) {
    Node* panel = MakeBox(canvas, "Panel", {500, 500}, {400, 400});
    panel->AddComponent<Hover>();
    MakeBox(panel, "Child", {100, 100}, {100, 100})->AddComponent<Hover>();
    MoveTo({700, 700});
    MoveTo({400, 400});
    // Moving within Child raises nothing, and going onto Child earlier did not count as leaving
    // Panel, since the child belongs to its tree. Entering runs from the outer node inwards and
    // leaving from the inner one outwards.
    MoveTo({420, 420});
    MoveTo({600, 600});
    MoveTo({1500, 1000});
    EXPECT_EQ(received, (Events{"Panel:enter", "Child:enter", "Child:exit", "Panel:exit"}));
    // A finger hovers only while it touches and leaves when it lifts.
    received.clear();
    Tap({400, 400}, 1);
    EXPECT_EQ(received, (Events{"Panel:enter", "Child:enter", "Child:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, HoverNeverPressesOrClicks) {
    Node* button = MakeBox(canvas, "Button", {500, 500}, {200, 200});
    button->AddComponent<Presser>();
    button->AddComponent<Hover>();
    MakeBox(canvas, "List", {1200, 500}, {200, 200})->AddComponent<Recorder>();
    // Motion as SDL reports it from a window: no button held, and once with a button mask but
    // no press inside the window (a drag that started elsewhere).
    auto motion = [](int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        // SDL counts y from the top of the window, the scene from the bottom.
        e.motion.y = 1080 - y;
        e.motion.state = buttons;
        // The order matters: BeginFrame clears the previous frame's input, so the event has to
        // come after it, and layout is rebuilt before Process so that hits are tested against
        // current rectangles.
        Input::BeginFrame();
        Input::HandleEvent(e);
        LayoutRebuilder::RebuildAll();
        EventSystem::Process();
    };
    // The path runs from x 300 to 1300 with y wavering between 500 and 502, across Button at 400
    // to 600 and on to List at 1100 to 1300.
    for (int step = 0; step <= 20; ++step) motion(300 + step * 50, 500 + step % 3, 0);
    motion(500, 500, SDL_BUTTON_LMASK);
    motion(1200, 500, SDL_BUTTON_LMASK);
    motion(1900, 1000, 0);
    // List's Recorder does not listen for hovering, so an entry from it could come only from a
    // press, drag, scroll or selection that never happened. The two pairs are the sweep and the
    // later jump onto Button and off again.
    EXPECT_EQ(received, (Events{"Button:enter", "Button:exit", "Button:enter", "Button:exit"}));
}

TEST_F(EventSystemTest, PressingElsewhereClearsTheSelection) {
    Node* field = MakeBox(canvas, "Field", {200, 200}, {100, 100});
    field->AddComponent<Recorder>();
    MakeBox(canvas, "Back", {800, 800}, {100, 100});
    EventSystem::SetSelected(field);
    EXPECT_EQ(EventSystem::CurrentSelected(), field);
    // Pressing the selected object keeps it.
    Tap({200, 200});
    EXPECT_EQ(EventSystem::CurrentSelected(), field);
    // Back has no handler, yet pressing it still takes the selection away from Field.
    Tap({800, 800});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    EXPECT_EQ(received, (Events{"Field:select", "Field:down", "Field:init", "Field:up",
                                "Field:click", "Field:deselect"}));
}

}  // namespace
