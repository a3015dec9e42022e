#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/Event.h"
#include "engine/widgets/Selectable.h"

namespace engine {

class Text;

// An editable text field. A click (or Select / ActivateInputField) starts editing: SDL's text
// input opens, typed text goes in at a blinking caret, backspace and delete remove characters,
// the arrow, home and end keys move the caret, and return (single line), escape or deselection
// ends editing. The text is shown by a Text component and a placeholder graphic is shown while the
// text is empty. A single-line text wider than its box scrolls to keep the caret in view and
// scrolls back to its start when editing ends. Lengths and the caret count characters (grapheme
// clusters: a family emoji or a letter with its accents is one), never bytes, so a limit never
// cuts one in half. Text that is not well-formed UTF-8 never enters: its bad bytes are left out
// with a warning.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    // Whether return ends editing or starts a new line.
    enum class LineType { SingleLine, MultiLineNewline };

    const char* TypeName() const override { return "InputField"; }

    const std::string& GetText() const { return text; }
    // Sets the text (cut to the character limit) and reports it when it changed.
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }

    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* g);
    // Most characters the text may hold; 0 for no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    LineType GetLineType() const { return lineType; }
    void SetLineType(LineType t) { lineType = t; }
    // Caret blinks per second; 0 keeps it steady.
    float CaretBlinkRate() const { return caretBlinkRate; }
    void SetCaretBlinkRate(float r) { caretBlinkRate = r < 0 ? 0 : r; }

    // Caret place in characters from the start.
    int CaretPosition() const { return caret; }
    void SetCaretPosition(int position);
    // True while editing.
    bool IsFocused() const { return focused; }
    // True when the caret is drawn this frame.
    bool CaretVisible() const;
    // Horizontal scroll of the shown text in pixels (0: the start of the text is at the left edge).
    float ScrollOffset() const { return scrollOffset; }

    // Makes the field the event system's selected object, which starts editing.
    void Select();
    // Starts editing (when interactable), with the caret at the end of the text.
    void ActivateInputField();
    // Ends editing: closes text input, scrolls back to the start and reports the end of editing.
    void DeactivateInputField();

    // Listeners for a changed text and for the end of editing (both with the text).
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Reads the Selectable fields and textComponent (a node with a Text), placeholder (a node with
    // a graphic), text, characterLimit, lineType ("SingleLine", "MultiLineNewline") and
    // caretBlinkRate.
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Says in scene dumps whether the field is being edited.
    void Describe(nlohmann::json& out) const override { out["editing"] = focused; }
    // Takes this frame's typing while editing and blinks the caret.
    void Update() override;

  private:
    void Set(const std::string& value, bool notify);
    // `value` without ill-formed UTF-8 (logged) and the control characters the field refuses.
    std::string Accepted(std::string_view value) const;
    // Applies one typed piece or editing key; returns false when editing ended.
    bool Apply(const std::string& typed, int key);
    void Insert(const std::string& typed);
    void UpdateDisplay();
    void UpdateCaret();
    float Measure(const std::string& s) const;
    void PrepareTextComponent();
    // The shown line that holds the caret: its index, the number of shown lines and the span of
    // characters of the text it shows.
    struct CaretLine {
        int index = 0;
        int count = 1;
        int start = 0;
        int end = 0;
    };
    // Finds the caret's line among the lines the text is shown in (wrapped or broken).
    CaretLine LocateCaret(const std::vector<std::string>& chars) const;

    std::string text;
    WeakHandle<Text> textComponent;
    WeakHandle<Graphic> placeholder;
    // The caret drawn as a thin text beside the field's text.
    WeakHandle<Text> caretText;
    int characterLimit = 0;
    LineType lineType = LineType::SingleLine;
    float caretBlinkRate = 0.85f;
    int caret = 0;
    bool focused = false;
    double blinkStart = 0;
    float scrollOffset = 0;
    // Where the text's node sits with no scroll.
    Vec2 textHome;
    bool hasTextHome = false;
};

}  // namespace engine
