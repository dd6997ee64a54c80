// Every change of the entry goes through the label at once, so that what the game reads back from
// the label never lags behind what was typed.
#include "platform/TextField.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/TextLabel.h"
#include "platform/Utf8Text.h"

namespace {

// Edits a text entry and mirrors it, with the end mark appended, to a label, plus an optional
// character count. Edits change the entry first and then call ShowOnLabel, which rewrites both
// labels from it. BeginEdit and EndEdit bracket the time in which the count can be shown.
std::string LabelTextFor(const std::string& entry) {
    return entry + std::string(TextField::EndMark);
}

}  // namespace

std::string TextField::WithoutEndMark(std::string text) {
    if (text.ends_with(EndMark)) {
        text.erase(text.size() - EndMark.size());
    }
    return text;
}

std::string TextField::CountText() const {
    if (!_editing || characterLimit == 0) {
        return {};
    }
    return std::to_string(CountCharacters(text)) + "/" + std::to_string(characterLimit);
}

void TextField::BeginEdit() {
    _editing = true;
    if (textComponent != nullptr) {
        // The exchange clears the label's displayText even when the entry already has text and the
        // old value is dropped.
        std::optional<std::string> shown = std::exchange(textComponent->displayText, std::nullopt);
        if (text.empty() && shown) {
            SetText(WithoutEndMark(std::move(*shown)));
        }
    }
    ShowOnLabel();
}

void TextField::Insert(std::string_view typed) {
    if (characterLimit != 0) {
        std::size_t used = CountCharacters(text);
        // With a limit of 10 and 8 characters used, only the first 2 typed are kept. Testing for a
        // full entry first keeps the unsigned subtraction from wrapping.
        typed = used >= characterLimit ? std::string_view{}
                                       : FirstCharacters(typed, characterLimit - used);
    }
    text += typed;
    ShowOnLabel();
}

void TextField::DeleteLastCharacter() {
    EraseLastCharacter(text);
    ShowOnLabel();
}

void TextField::SetText(std::string_view entry) {
    text = characterLimit != 0 ? FirstCharacters(entry, characterLimit) : entry;
    ShowOnLabel();
}

void TextField::EndEdit() {
    if (!_editing) {
        return;
    }
    // Cleared before the refresh so that CountText returns empty, and before the handler so that a
    // nested EndEdit does nothing.
    _editing = false;
    ShowOnLabel();
    if (onEndEdit) {
        onEndEdit(text);
    }
}

void TextField::ShowOnLabel() {
    if (textComponent != nullptr) {
        textComponent->text = LabelTextFor(text);
    }
    if (countComponent != nullptr) {
        countComponent->text = CountText();
    }
}

bool TextField::IsLabelShowingEntry() const {
    const bool counted = countComponent == nullptr || countComponent->text == CountText();
    // A label that is not set counts as matching.
    return counted && (textComponent == nullptr || textComponent->text == LabelTextFor(text));
}
