/*
 * Edits a UTF-8 string whose length and caret are counted in whole characters, not bytes. While
 * focused, Update feeds the frame's edits to Apply, which changes text and caret together; text
 * from code or layout data goes through Set. Both then call UpdateDisplay, which fills the Text
 * component, switches the placeholder and works out the scroll and the caret's rectangle, while
 * UpdateCaret handles only blinking. Scroll and caret placement wait until PrepareTextComponent
 * has recorded where the text sits unscrolled. ActivateInputField opens text input, and
 * DeactivateInputField or OnDestroy closes it again.
 */
#include "engine/widgets/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8Text.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/RichText.h"
#include "engine/render/Text.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// The characters (grapheme clusters) of text that holds only well-formed UTF-8.
std::vector<std::string> Characters(const std::string& s) {
    return Utf8Text::Characters(s);
}

// Joins the half-open range [from, to). An end past the last character is cut off there, and an
// empty range gives an empty string.
std::string Join(const std::vector<std::string>& chars, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
    return out;
}

// Control characters never enter the text; a new line only in multi-line fields.
bool Allowed(char ch, InputField::LineType type) {
    // Bytes of multi-byte UTF-8 sequences are 0x80 and up. As a signed char they would be negative
    // and fail the 0x20 test below, so the comparison is unsigned.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') return type == InputField::LineType::MultiLineNewline;
    return c >= 0x20 && c != 0x7F;
}

// Relies on alignment values running row by row, three to a row: 5 gives x = 2 * 0.5 = 1 (right)
// and y = 1 * 0.5 = 0.5 (middle).
void AlignFactors(int alignment, float& x, float& y) {
    x = float(alignment % 3) * 0.5f;
    y = float(alignment / 3) * 0.5f;
}

}  // namespace

void InputField::Set(const std::string& value, bool notify) {
    // Filtering comes before splitting, because Characters expects well-formed UTF-8 and refused
    // characters must not use up the limit.
    std::vector<std::string> chars = Characters(Accepted(value));
    if (characterLimit > 0 && int(chars.size()) > characterLimit)
        chars.resize(size_t(characterLimit));
    std::string next = Join(chars, 0, chars.size());
    caret = std::clamp(caret, 0, int(chars.size()));
    // An equal text causes no display work and no event, so a listener that sets the same text
    // again does not start a loop.
    if (next == text) return;
    text = std::move(next);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text);
}

std::string InputField::Accepted(std::string_view value) const {
    size_t dropped = 0;
    std::string valid = Utf8Text::WithoutInvalid(value, &dropped);
    if (dropped > 0)
        Log::WarningF("InputField: {} byte(s) of the text for '{}' are not UTF-8; left out",
                      dropped, GetNode() ? GetNode()->Name() : std::string());
    // Testing single bytes cannot split a character, since bytes below 0x80 stand alone in
    // well-formed UTF-8. A pasted "a\r\nb" becomes "a\nb" in a multi-line field and "ab" in a
    // single-line one.
    std::erase_if(valid, [this](char c) { return !Allowed(c, lineType); });
    return valid;
}

void InputField::SetTextComponent(Text* t) {
    textComponent = t;
    // The home position belongs to the former component; clearing the flag makes
    // PrepareTextComponent record the new one's.
    hasTextHome = false;
    PrepareTextComponent();
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder = g;
    UpdateDisplay();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(0, limit);
    // Running the current text through Set again trims it to the new limit at once, and listeners
    // hear of it only if something was cut.
    Set(text, true);
}

void InputField::SetCaretPosition(int position) {
    caret = std::clamp(position, 0, int(Characters(text).size()));
    // Restarting the blink puts the caret in its visible half, so it can be seen right after a
    // move.
    blinkStart = Time::RealtimeSinceStartup();
    UpdateDisplay();
}

bool InputField::CaretVisible() const {
    if (!focused) return false;
    if (caretBlinkRate <= 0) return true;
    // The caret shows in the first half of each period, counted from blinkStart. At 0.85 blinks
    // per second a period is about 1.18 s, so it is on for about 0.59 s.
    const double period = 1.0 / caretBlinkRate;
    return std::fmod(Time::RealtimeSinceStartup() - blinkStart, period) < period / 2;
}

void InputField::Select() {
    if (IsInteractable()) EventSystem::SetSelected(GetNode());
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) return;
    // Set before the selection changes: if selecting leads back here through OnSelect, the check
    // above ends the nested call.
    focused = true;
    if (EventSystem::CurrentSelected() != GetNode() && !EventSystem::AlreadySelecting())
        EventSystem::SetSelected(GetNode());
    Input::StartTextInput();
    caret = int(Characters(text).size());
    blinkStart = Time::RealtimeSinceStartup();
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared first, so that UpdateDisplay takes its not-editing path (caret hidden, scroll back
    // to the start) and an onEndEdit listener that deactivates the field again returns at once.
    focused = false;
    Input::StopTextInput();
    UpdateDisplay();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    Select();
    // Ending an edit leaves the selection as it is, so a click may land on a field that is still
    // selected. This call starts editing in that case and does nothing if Select already did.
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

// Puts the typed text at the caret and moves the caret behind it. With a limit of 5, text "abcd",
// caret 2 and "xyz" typed, z and y are dropped in turn, giving "abxcd" with the caret at 3.
void InputField::Insert(const std::string& typed) {
    const std::vector<std::string> chars = Characters(text);
    const std::string before = Join(chars, 0, size_t(caret));
    const std::string after = Join(chars, size_t(caret), chars.size());
    // Typed characters may join the ones beside the caret (a combining mark, a jamo, a joiner),
    // so the limit is checked on the whole text; what does not fit is cut from the typed end.
    std::vector<std::string> added = Characters(Accepted(typed));
    while (!added.empty() && characterLimit > 0 &&
           int(Utf8Text::CharacterCount(before + Join(added, 0, added.size()) + after)) >
               characterLimit)
        added.pop_back();
    const std::string head = before + Join(added, 0, added.size());
    // Counted on the joined text instead of adding the number of typed characters: a combining
    // accent typed after "e" merges with it, and the caret index stays the same.
    caret = int(Utf8Text::CharacterCount(head));
    text = head + after;
}

// A piece that carries text is inserted and its key ignored. Keys without a case here change
// nothing and let editing go on.
bool InputField::Apply(const std::string& typed, int key) {
    if (!typed.empty()) {
        Insert(typed);
        return true;
    }
    std::vector<std::string> chars = Characters(text);
    const int length = int(chars.size());
    switch (static_cast<KeyCode>(key)) {
        case KeyCode::Backspace:
            // The caret is the number of characters before it, so the one to its left has index
            // caret - 1. A letter with its accents goes in one press.
            if (caret > 0) {
                chars.erase(chars.begin() + caret - 1);
                --caret;
                text = Join(chars, 0, chars.size());
            }
            break;
        case KeyCode::Delete:
            if (caret < length) {
                chars.erase(chars.begin() + caret);
                text = Join(chars, 0, chars.size());
            }
            break;
        case KeyCode::Left:
            caret = std::max(0, caret - 1);
            break;
        case KeyCode::Right:
            caret = std::min(length, caret + 1);
            break;
        case KeyCode::Home:
            caret = 0;
            break;
        case KeyCode::End:
            caret = length;
            break;
        case KeyCode::Escape:
            return false;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (lineType == LineType::SingleLine) return false;
            // Going through Insert makes the new line count toward the limit; in a full field it
            // is dropped.
            Insert("\n");
            break;
        default:
            break;
    }
    return true;
}

void InputField::Update() {
    if (!focused) return;
    // A field that stopped being interactable ends its edit before this frame's typing is read.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Comparing with the state before the loop gives one display update and at most one change
    // event for all edits of a frame. A letter typed and erased in the same frame reports nothing.
    const std::string before = text;
    const int caretBefore = caret;
    bool ended = false;
    const std::vector<Input::TextEdit> edits = Input::TextEdits();
    for (const auto& e : edits)
        if (!Apply(e.text, static_cast<int>(e.key))) {
            ended = true;
            // Edits that follow the ending key in the same frame are not applied.
            break;
        }
    if (text != before || caret != caretBefore) {
        blinkStart = Time::RealtimeSinceStartup();
        UpdateDisplay();
    }
    // Reported before the edit is ended below, so listeners get the final text through
    // onValueChanged ahead of onEndEdit.
    if (text != before) onValueChanged.Invoke(text);
    if (ended)
        DeactivateInputField();
    else
        UpdateCaret();
}

// Copies size, weight and line spacing from the Text component so that widths match what it draws.
// Without a component, or for an empty string, the width is 0.
float InputField::Measure(const std::string& s) const {
    const Text* t = textComponent.Get();
    if (!t || s.empty()) return 0;
    TextLayout::Style st;
    st.fontPath = Text::FontPath(false);
    st.boldFontPath = Text::FontPath(true);
    st.pixelSize = std::max(1, t->FontSize());
    st.bold = t->Bold();
    st.lineSpacing = t->LineSpacing();
    return TextLayout::Measure(RichText::Parse(s, false), st).width;
}

InputField::CaretLine InputField::LocateCaret(const std::vector<std::string>& chars) const {
    const int n = int(chars.size());
    CaretLine out;
    Text* t = textComponent.Get();
    std::vector<std::string> shown;
    // Shown lines matter only where wrapping can add breaks of its own. In other cases the list
    // stays empty and the new lines in the text decide.
    if (t && t->Wrap() && lineType != LineType::SingleLine && n > 0) shown = t->ShownLines();
    if (shown.empty()) {
        // Only new lines break the text.
        out.start = caret;
        while (out.start > 0 && chars[size_t(out.start - 1)] != "\n") --out.start;
        out.end = caret;
        while (out.end < n && chars[size_t(out.end)] != "\n") ++out.end;
        // For "ab\ncd" with the caret at 4, start is 3 and end is 5; one new line lies before
        // start, so index is 1, and count is 2.
        out.index = int(std::count(chars.begin(), chars.begin() + out.start, std::string("\n")));
        out.count = int(std::count(chars.begin(), chars.end(), std::string("\n"))) + 1;
        return out;
    }
    // Each shown line is a run of the text's characters; between two lines only the break is
    // left out: a new line, or the spaces at a wrap point.
    out.count = int(shown.size());
    // Walks the text in step with the shown lines. "ab cd" shown as "ab" and "cd" gives the spans
    // 0 to 2 and 3 to 5, with the space at 2 skipped.
    int pos = 0;
    for (int i = 0; i < out.count; ++i) {
        if (i > 0) {
            while (pos < n && chars[size_t(pos)] == " ") ++pos;
            // At most one new line is skipped per break, so an empty shown line between two new
            // lines keeps its own place.
            if (pos < n && chars[size_t(pos)] == "\n") ++pos;
            while (pos < n && chars[size_t(pos)] == " ") ++pos;
        }
        const int start = std::min(pos, n);
        pos = std::min(n, start + int(Characters(shown[size_t(i)]).size()));
        // The last line starting at or before the caret wins. A caret inside a skipped break has
        // not reached the next start and stays on the line above.
        if (i == 0 || caret >= start) out = {i, out.count, start, pos};
    }
    return out;
}

void InputField::PrepareTextComponent() {
    Text* t = textComponent.Get();
    if (!t) return;
    // Typed text is shown as typed: no tags, one line unless the field takes several.
    t->SetRichText(false);
    if (lineType == LineType::SingleLine) t->SetWrap(false);
    // Recorded once per component. Later the node may be scrolled, and reading its position again
    // would take the scrolled place for home.
    if (!hasTextHome) {
        textHome = t->Rect().AnchoredPosition();
        hasTextHome = true;
    }
    if (caretText) return;
    // As a child of the text's node the caret moves along when the text scrolls, so its position
    // needs no scroll term.
    Node* node = Node::Create("Caret", t->GetNode());
    node->SetActive(false);
    Text* c = node->AddComponent<Text>();
    c->SetText("|");
    c->SetRichText(false);
    c->SetWrap(false);
    c->SetAlignment(Text::Alignment::MiddleCenter);
    // Keeps the caret from catching pointer hits meant for the field.
    c->SetRaycastTarget(false);
    caretText = c;
}

void InputField::UpdateDisplay() {
    Text* t = textComponent.Get();
    if (t && t->GetText() != text) t->SetText(text);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
    // Scroll and caret wait until the field woke and knows where its text sits.
    if (!t || !hasTextHome) return;

    const std::vector<std::string> chars = Characters(text);
    float ax, ay;
    AlignFactors(static_cast<int>(t->GetAlignment()), ax, ay);
    const Vec2 size = t->Rect().Size();

    const CaretLine line = LocateCaret(chars);
    const int lines = line.count;
    const int lineIndex = line.index;
    const float lineWidth = Measure(Join(chars, size_t(line.start), size_t(line.end)));
    // The aligned line's left edge plus the width before the caret: in a box 100 wide, a centred
    // line of 40 starts at 30. A caret among the spaces left out at a wrap is drawn at the line's
    // end.
    const float caretX =
        (size.x - lineWidth) * ax +
        Measure(Join(chars, size_t(line.start), size_t(std::min(caret, line.end))));

    // A single line wider than its box scrolls: while editing far enough to show the caret,
    // otherwise back to the start of the text.
    if (lineType == LineType::SingleLine) {
        const float left = (size.x - lineWidth) * ax;
        if (lineWidth <= size.x) {
            scrollOffset = 0;
        } else if (focused) {
            // The offset changes only when the caret would leave the box, so the text stands still
            // while the caret moves inside it.
            if (caretX - scrollOffset > size.x) scrollOffset = caretX - size.x;
            if (caretX - scrollOffset < 0) scrollOffset = caretX;
            // For a box of 100 and a line of 160, left-aligned text may scroll from 0 to 60, and
            // right-aligned text, whose left is -60, from -60 to 0. The clamp also takes back
            // scroll when the text gets shorter.
            scrollOffset = std::clamp(scrollOffset, left, left + lineWidth - size.x);
        } else {
            scrollOffset = left;
        }
        // Derived from the home position, not the current one, so repeated updates do not add up.
        const Vec2 shifted = textHome - Vec2{scrollOffset, 0};
        if (t->Rect().AnchoredPosition() != shifted) t->Rect().SetAnchoredPosition(shifted);
    }

    if (Text* c = caretText.Get()) {
        const float lineHeight = float(t->FontSize()) * 1.2f;
        const float step = lineHeight * t->LineSpacing();
        const float blockHeight = lineHeight + step * float(lines - 1);
        const float top = (size.y - blockHeight) * ay + step * float(lineIndex);
        c->SetFontSize(t->FontSize());
        c->SetColor(t->GetColor());
        RectTransform& r = c->Rect();
        // Anchored to the text's upper-left corner, where y grows upward; hence the negated top
        // below.
        r.SetAnchorMin({0, 1});
        r.SetAnchorMax({0, 1});
        r.SetPivot({0.5f, 1});
        r.SetSizeDelta({std::max(2.0f, float(t->FontSize()) * 0.5f), lineHeight});
        r.SetAnchoredPosition({caretX, -top});
    }
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* c = caretText.Get();
    if (!c) return;
    const bool show = CaretVisible();
    if (c->GetNode()->ActiveSelf() != show) c->GetNode()->SetActive(show);
    // A hidden or steady caret needs no further frames, so none is requested.
    if (!focused || caretBlinkRate <= 0) return;
    // The caret turns on or off again at the next half period.
    const double half = 0.5 / caretBlinkRate;
    const double since = Time::RealtimeSinceStartup() - blinkStart;
    // At one blink per second half is 0.5; 0.7 s after blinkStart, floor(1.4) + 1 = 2 asks for a
    // frame at 1.0 s.
    Time::RequestFrameAt(blinkStart + (std::floor(since / half) + 1) * half);
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(InputField, "Selectable",
                      {{"textComponent", Node},
                       {"placeholder", Node},
                       {"characterLimit", Integer},
                       {"lineType", Text},
                       {"caretBlinkRate", Number},
                       {"text", Text}})

void InputField::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    Selectable::Configure(f, binder);
    if (f.contains("textComponent")) textComponent = binder.Find<Text>(f, "textComponent");
    if (f.contains("placeholder")) placeholder = binder.Find<Graphic>(f, "placeholder");
    characterLimit = std::max(0, LayoutBinder::Int(f, "characterLimit", characterLimit));
    // A missing lineType means SingleLine, whatever the field had before, while an unknown name
    // keeps the current type.
    const std::string type = LayoutBinder::String(f, "lineType", "SingleLine");
    if (type == "SingleLine")
        lineType = LineType::SingleLine;
    else if (type == "MultiLineNewline")
        lineType = LineType::MultiLineNewline;
    else
        Log::WarningF("{}: unknown line type '{}' on '{}'", binder.Source(), type,
                      GetNode()->Name());
    SetCaretBlinkRate(LayoutBinder::Float(f, "caretBlinkRate", caretBlinkRate));
    // Comes last because Set filters by the line type and cuts to the limit read above. Loading
    // raises no change event.
    Set(LayoutBinder::String(f, "text", text), false);
}

void InputField::Awake() {
    Selectable::Awake();
    // Configure only stores the component's handle, so the home position and the caret may still
    // have to be set up here.
    PrepareTextComponent();
    UpdateDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // Closes text input without raising onEndEdit or touching the display, unlike
    // DeactivateInputField.
    if (focused) {
        focused = false;
        Input::StopTextInput();
    }
    // The caret sits under the text's node, which need not be below this field, so it is destroyed
    // explicitly.
    if (Text* c = caretText.Get()) Node::Destroy(c->GetNode());
}

MIMBREL_REGISTER_COMPONENT(InputField)

}  // namespace engine
