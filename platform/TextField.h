// TextField: an on-screen text entry; the platform shows a keyboard while it has the focus.
//
// The field holds the entry (text). Whenever it sets its label (textComponent), on every edit and
// when it is shown, the label's text becomes the entry followed by one zero-width space (EndMark),
// which is what a reader of the label gets back. While it is edited, its counter label
// (countComponent), if any, shows how many characters the limit leaves, as "5/14".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"

class TextLabel;

class TextField : public Component {
public:
    // U+200B, zero width: it never shows, yet it counts as a character of the label.
    static constexpr std::string_view EndMark{"\u200B"};
    // The text with one end mark taken off its end, if it has one.
    static std::string WithoutEndMark(std::string text);

    // The entry.
    std::string text;
    // 0 for no limit; counted in characters (UTF-8 code points).
    std::size_t characterLimit = 0;
    std::function<void(const std::string&)> onEndEdit;
    // The label that shows the entry.
    TextLabel* textComponent = nullptr;
    // The label that shows the characters used against the limit while the field is edited, and
    // nothing otherwise.
    TextLabel* countComponent = nullptr;

    bool IsEditing() const { return _editing; }
    // Takes the focus; the label shows the entry again. An empty entry starts from what the label
    // was made to display, so that the player edits the text they see.
    void BeginEdit();
    // Adds typed text at the end, as much of it as the character limit leaves room for.
    void Insert(std::string_view typed);
    // Removes the last character of the entry.
    void DeleteLastCharacter();
    // Replaces the entry, cut to the character limit.
    void SetText(std::string_view entry);
    // Gives up the focus and passes the entry to onEndEdit; nothing when not editing.
    void EndEdit();
    // Sets the label, and the counter, from the entry.
    void ShowOnLabel();
    // True when the label and the counter hold what ShowOnLabel would set.
    bool IsLabelShowingEntry() const;

private:
    // "used/limit" in characters while edited with a limit; empty otherwise.
    std::string CountText() const;

    bool _editing = false;
};
