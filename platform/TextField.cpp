// Every change of the entry goes through the label at once, so that what the game reads back from
// the label never lags behind what was typed.
#include "platform/TextField.h"

#include "platform/TextLabel.h"
#include "platform/Utf8Text.h"

namespace {

std::string LabelTextFor(const std::string& entry) {
    return entry + std::string(TextField::EndMark);
}

}  // namespace

void TextField::BeginEdit() {
    _editing = true;
    if (textComponent != nullptr) {
        textComponent->displayText.reset();
    }
    ShowOnLabel();
}

void TextField::Insert(std::string_view typed) {
    if (characterLimit != 0) {
        std::size_t used = CountCharacters(text);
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
    _editing = false;
    if (onEndEdit) {
        onEndEdit(text);
    }
}

void TextField::ShowOnLabel() {
    if (textComponent != nullptr) {
        textComponent->text = LabelTextFor(text);
    }
}

bool TextField::IsLabelShowingEntry() const {
    return textComponent == nullptr || textComponent->text == LabelTextFor(text);
}
