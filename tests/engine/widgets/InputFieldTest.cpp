/*
 * Drives an InputField through injected taps, text and keys and checks what it stores, shows and
 * reports. The fixture builds the field with a text and a placeholder child and records each value
 * its two events deliver. A test taps the field to focus it, since typed text is dropped before
 * that, then sends input one frame at a time and compares the stored text, the caret and the
 * recorded values. Editing ends through Return, a press elsewhere or loss of interactability, and
 * each of these reports the final text once.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Text.h"
#include "engine/widgets/InputField.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

using Texts = std::vector<std::string>;

class InputFieldTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Node* n = MakeBox(canvas, "Field", {500, 500}, {300, 60});
        Node* t = Node::Create("Text", n);
        t->Rect().Stretch();
        text = t->AddComponent<Text>();
        Node* p = Node::Create("Placeholder", n);
        p->Rect().Stretch();
        placeholder = p->AddComponent<Text>();
        placeholder->SetText("Name");
        // A second box well away from the field, so that a test can press something that is not
        // the field.
        MakeBox(canvas, "Elsewhere", {1500, 500}, {100, 100});
        field = n->AddComponent<InputField>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    // The whole string arrives in one frame, so one call gives at most one change report, however
    // many characters it holds.
    static void Type(const std::string& s) {
        Input::InjectText(s);
        Frame();
    }
    // Press and release are both queued before the frame runs, so no key stays held into the next
    // call.
    static void Key(KeyCode k) {
        Input::InjectKey(true, k);
        Input::InjectKey(false, k);
        Frame();
    }
    void Open() { Tap({500, 500}); }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    // Values in the order the events delivered them, which lets a test check missing, extra and
    // misplaced reports with one comparison.
    Texts changed;
    Texts ended;
};

TEST_F(InputFieldTest, ClickOpensEditingTypingAndReturnEnds) {
    EXPECT_FALSE(field->IsFocused());
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    Open();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    EXPECT_EQ(EventSystem::CurrentSelected(), field->GetNode());
    Type("hel");
    Type("lo!");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "hello");
    EXPECT_EQ(text->GetText(), "hello");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    // One report per frame of input: two typed chunks and the Backspace. Return changes no text,
    // so it adds only the end report.
    EXPECT_EQ(changed, (Texts{"hel", "hello!", "hello"}));
    EXPECT_EQ(ended, (Texts{"hello"}));
    // Typing after the end goes nowhere.
    Type("x");
    EXPECT_EQ(field->GetText(), "hello");
}

TEST_F(InputFieldTest, CaretMovesAndEditsInTheMiddle) {
    Open();
    Type("abcd");
    // Two steps left take the caret from 4 to 2, so X lands between b and c and leaves the caret
    // at 3, in front of the c that Delete then removes.
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    Type("X");
    EXPECT_EQ(field->GetText(), "abXcd");
    Key(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "abXd");
    Key(KeyCode::Home);
    // With the caret at 0 there is nothing before it, so Backspace must leave the text alone,
    // while Delete still removes the a after it.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "abXd");
    Key(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "bXd");
    Key(KeyCode::End);
    EXPECT_EQ(field->CaretPosition(), 3);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(7);
    Open();
    Type("h\xC3\xA9llo w\xC3\xB6rld");
    // Seven characters but eight bytes, because the second character takes two. A limit on bytes
    // would have stopped before the w.
    EXPECT_EQ(field->GetText(), "h\xC3\xA9llo w");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    // Six presses remove six of the seven characters. If Backspace took single bytes, half of the
    // two-byte character would remain after the h.
    EXPECT_EQ(field->GetText(), "h");
    // The limit also holds for text set from code, and lowering it later cuts the text already
    // stored.
    field->SetText("0123456789");
    EXPECT_EQ(field->GetText(), "0123456");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->GetText(), "012");
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenBytesNeverEnter) {
    Open();
    // Tab, new line and 0x7F are control characters; 0xFF never occurs in UTF-8, and the closing
    // 0xC3 starts a sequence that has no second byte.
    Type("a\tb\nc\x7F\xFF\xC3");
    EXPECT_EQ(field->GetText(), "abc");
    // Sequences a loose decoder takes for characters: an overlong "/", a surrogate and a code
    // point past U+10FFFF, typed and set; each is left out with a warning.
    const std::string bad[] = {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const std::string& bytes : bad) {
        // Cleared each round so that the count belongs to this sequence alone: one warning per
        // typed string, not one per bad byte.
        Log::Clear();
        Type("<" + bytes + ">");
        EXPECT_EQ(Log::Count("are not UTF-8; left out"), 1);
    }
    EXPECT_EQ(field->GetText(), "abc<><><>");
    // SetText filters as typing does and keeps the valid characters on both sides of the bad
    // bytes.
    field->SetText("x\xED\xA0\x80y");
    EXPECT_EQ(field->GetText(), "xy");
}

TEST_F(InputFieldTest, CharactersAreWhatAReaderSeesAsOne) {
    // Each of these strings is several code points long but has to count as one character for the
    // limit, the caret and deletion. This one alone takes 18 bytes.
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::string flag = "\xF0\x9F\x87\xB0\xF0\x9F\x87\xB7";
    const std::string accented = "e\xCC\x81";
    const std::string jamo = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";
    field->SetCharacterLimit(3);
    Open();
    // The limit cuts between characters, never inside a sequence.
    Type("a" + family + flag + accented);
    // The a, the family and the flag fill the limit of 3, so the accented letter is dropped whole,
    // without leaving a bare e behind.
    EXPECT_EQ(field->GetText(), "a" + family + flag);
    EXPECT_EQ(field->CaretPosition(), 3);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "a" + family) << "backspace takes the whole flag";
    // Left passes the whole family, from 2 to 1, and Delete then removes it in one press.
    Key(KeyCode::Left);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "a");
    // A combining mark or jamo typed after a letter joins it and counts once.
    field->SetCharacterLimit(2);
    Type("e");
    Type("\xCC\x81");
    Type(jamo);
    // The e fills the limit of 2, yet the mark typed next is accepted because it adds no
    // character. The jamo would be a third one and stays out.
    EXPECT_EQ(field->GetText(), "a" + accented);
    field->SetText(jamo + jamo + jamo);
    EXPECT_EQ(field->GetText(), jamo + jamo);
}

TEST_F(InputFieldTest, EndEditListenersCanBeRemovedAndRunEveryTime) {
    int extra = 0;
    const auto id = field->onEndEdit.AddListener([&](const std::string&) { ++extra; });
    Open();
    Type("a");
    Key(KeyCode::Return);
    Open();
    Type("b");
    Key(KeyCode::Return);
    EXPECT_EQ(ended, (Texts{"a", "ab"}));
    EXPECT_EQ(extra, 2);
    field->onEndEdit.RemoveListener(id);
    Open();
    // Nothing was typed in this third round, but the end is still reported: the fixture's listener
    // gets its third call and the removed one stays at 2.
    Key(KeyCode::Return);
    EXPECT_EQ(extra, 2);
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(InputFieldTest, PressingElsewhereEndsEditing) {
    Open();
    Type("abc");
    Tap({1500, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (Texts{"abc"}));
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
}

TEST_F(InputFieldTest, NotInteractableIgnoresClicksAndStopsEditing) {
    field->SetInteractable(false);
    Open();
    EXPECT_FALSE(field->IsFocused());
    field->SetInteractable(true);
    Open();
    Type("a");
    // Taking interactability away during an edit ends it with the text so far, so the b typed next
    // has nowhere to go.
    field->SetInteractable(false);
    Type("b");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "a");
    EXPECT_EQ(ended, (Texts{"a"}));
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(placeholder->Enabled());
    field->SetText("x");
    EXPECT_FALSE(placeholder->Enabled());
    // The silent setter still has to switch the placeholder; it only skips the change report,
    // which is why changed holds just the x.
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder->Enabled());
    EXPECT_EQ(changed, (Texts{"x"}));
}

TEST_F(InputFieldTest, CaretBlinksAndTypingShowsItAgain) {
    Open();
    EXPECT_TRUE(field->CaretVisible());
    Node* caret = text->GetNode()->FindChild("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->ActiveSelf());
    // Half a period is about 0.59 s and a full one about 1.18 s, so the frames run here must add
    // up to a time between the two. Changing the frame length or the blink rate means choosing a
    // new count.
    for (int i = 0; i < 40; ++i) Frame();  // past half of the 1 / 0.85 s period
    EXPECT_FALSE(field->CaretVisible());
    EXPECT_FALSE(caret->ActiveSelf());
    Type("a");
    EXPECT_TRUE(caret->ActiveSelf());
    Key(KeyCode::Return);
    EXPECT_FALSE(caret->ActiveSelf());
}

TEST_F(InputFieldTest, LongTextScrollsWhileEditingAndBackToTheStartAfter) {
    field->GetNode()->Rect().SetSizeDelta({100, 60});
    // Read before editing starts, as the position the text must return to exactly once the edit is
    // over.
    const Vec2 home = text->Rect().AnchoredPosition();
    Open();
    Type("a rather long line that cannot fit");
    EXPECT_GT(field->ScrollOffset(), 0);
    EXPECT_LT(text->Rect().AnchoredPosition().x, home.x);
    Key(KeyCode::Return);
    EXPECT_FLOAT_EQ(field->ScrollOffset(), 0);
    EXPECT_EQ(text->Rect().AnchoredPosition(), home);
    // Scrolling moves the text node and never shortens its string.
    EXPECT_EQ(text->GetText(), "a rather long line that cannot fit");
}

TEST_F(InputFieldTest, MultiLineFieldTakesNewLinesAndMovesTheCaretDown) {
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Open();
    Type("one");
    Node* caret = text->GetNode()->FindChild("Caret");
    ASSERT_NE(caret, nullptr);
    // Taken after "one", so the caret stands three letters in. After the new line and a single t
    // it must be lower, which is a smaller y, and further left.
    const Vec2 first = caret->Rect().AnchoredPosition();
    Key(KeyCode::Return);
    EXPECT_TRUE(field->IsFocused());
    Type("t");
    EXPECT_EQ(field->GetText(), "one\nt");
    const Vec2 second = caret->Rect().AnchoredPosition();
    EXPECT_LT(second.y, first.y);
    EXPECT_LT(second.x, first.x);
    Tap({1500, 500});
    EXPECT_EQ(ended, (Texts{"one\nt"}));
}

TEST_F(InputFieldTest, WrappedTextKeepsTheCaretInsideTheBoxOnItsShownLine) {
    field->GetNode()->Rect().SetSizeDelta({300, 200});
    field->SetLineType(InputField::LineType::MultiLineNewline);
    text->SetWrap(true);
    Open();
    Type("A note that reads normally in a wrapped card");
    ASSERT_GT(text->ShownLines().size(), 1u);
    Node* caret = text->GetNode()->FindChild("Caret");
    ASSERT_NE(caret, nullptr);
    const Vec2 end = caret->Rect().AnchoredPosition();
    EXPECT_GE(end.x, 0);
    EXPECT_LE(end.x, text->Rect().Size().x);
    // Back to the start of the last shown line, then one more step to the end of the line
    // before it: the caret goes up a line.
    const int lastLine = int(text->ShownLines().back().size());
    // The line's size is in bytes, which equals the number of key presses only because the typed
    // text is plain ASCII.
    for (int i = 0; i < lastLine + 1; ++i) Key(KeyCode::Left);
    EXPECT_GT(caret->Rect().AnchoredPosition().y, end.y);
    EXPECT_LE(caret->Rect().AnchoredPosition().x, text->Rect().Size().x);
}

TEST_F(InputFieldTest, SelectingAnotherFieldMovesEditing) {
    Node* n2 = MakeBox(canvas, "Field2", {500, 200}, {300, 60});
    auto* second = n2->AddComponent<InputField>();
    Open();
    Type("one");
    Tap({500, 200});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(second->IsFocused());
    // The first field's end must not switch off the text input that the second field now needs.
    // That field has no Text component and still stores what is typed.
    EXPECT_TRUE(Input::TextInputActive());
    Type("two");
    EXPECT_EQ(field->GetText(), "one");
    EXPECT_EQ(second->GetText(), "two");
}

TEST_F(InputFieldTest, LayoutFields) {
    const char* layout = R"({"name": "F", "rect": {"size": [200, 50]},
        "components": [{"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder",
                        "characterLimit": 20, "text": "preset"}],
        "children": [{"name": "Text", "components": [{"type": "Text"}]},
                     {"name": "Placeholder", "components": [{"type": "Text", "text": "Hint"}]}]})";
    Node* n = LayoutLoader::InstantiateText(layout, canvas, "field.json");
    auto* f = n->GetComponent<InputField>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CharacterLimit(), 20);
    EXPECT_EQ(f->GetText(), "preset");
    // The preset has to reach the Text child and hide the placeholder as well, although the layout
    // names both children before it defines them.
    EXPECT_EQ(n->Find("Text")->GetComponent<Text>()->GetText(), "preset");
    EXPECT_FALSE(n->Find("Placeholder")->GetComponent<Text>()->Enabled());
}

}  // namespace
