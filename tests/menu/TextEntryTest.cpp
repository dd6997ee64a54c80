// The text fields as a keyboard edits them: focus by a tap, typing, Backspace over characters of
// any length, the character limit, the label with its end mark, and the end of an edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "host/input/TextEntry.h"
#include "menu/MenuRoom.h"
#include "platform/Button.h"
#include "platform/ScreenRect.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"

namespace menu_test {
namespace {

// The reference screen: one layer unit is one pixel, and the centre is (540, 960).
constexpr ScreenSize Screen{1080, 1920};
// The field is 400 by 100 around the centre, so it covers x from 340 to 740 and y from 910 to
// 1010.
constexpr Vec2 OnField{540.0f, 960.0f};
// Left of the field's edge at 340, so a tap here misses it.
constexpr Vec2 Elsewhere{100.0f, 100.0f};

class TextEntryTest : public testing::Test {
protected:
    // Builds a field with its label as a child. Loading runs a frame, yet the label keeps
    // "authored" until the entry's Update or an edit writes to it, which lets a test tell whether
    // it was touched.
    void SetUp() override {
        room.Load([this](SceneHost& host) {
            SceneObject& object = host.CreateObject("NameField");
            object.AddComponent<ScreenRect>().size = {400.0f, 100.0f};
            field = &object.AddComponent<TextField>();
            SceneObject& text = host.CreateObject("Text", &object);
            text.AddComponent<ScreenRect>().size = {400.0f, 100.0f};
            label = &text.AddComponent<TextLabel>("authored");
            field->textComponent = label;
            // Records the value of each finished edit, so a test can check both the text and how
            // often an edit ended.
            field->onEndEdit = [this](const std::string& value) { ended.push_back(value); };
        });
        // Records each request to show (true) or hide (false) the keyboard.
        entry.SetKeyboard([this](bool shown) { keyboard.push_back(shown); });
    }

    // One event may carry several characters. The events go straight to the entry and take effect
    // within the call, with no frame in between.
    void Type(const std::string& text) { entry.Handle({TextInputEvent::Kind::Text, text}); }
    void Backspace() { entry.Handle({TextInputEvent::Kind::Backspace, {}}); }
    void Enter() { entry.Handle({TextInputEvent::Kind::Enter, {}}); }

    MenuRoom room;
    // Must stay below room: members are initialised in the order of their declaration, and the
    // entry is built from the room's runner.
    TextEntry entry{room.runner};
    TextField* field = nullptr;
    TextLabel* label = nullptr;
    std::vector<std::string> ended;
    std::vector<bool> keyboard;
};

TEST_F(TextEntryTest, ATapFocusesTheFieldTypingFillsItAndEnterEndsTheEdit) {
    EXPECT_TRUE(entry.TapAt(OnField, Screen));
    EXPECT_EQ(entry.GetFocused(), field);
    EXPECT_TRUE(field->IsEditing());
    Type("Jo");
    Type("ë");
    EXPECT_EQ(field->text, "Joë");
    // The label gets a zero-width space as its end mark. The field's text and the value passed to
    // onEndEdit don't contain it.
    EXPECT_EQ(label->text, "Joë\u200B");
    EXPECT_TRUE(ended.empty());
    Enter();
    EXPECT_EQ(entry.GetFocused(), nullptr);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(ended, std::vector<std::string>{"Joë"});
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    // Without the focus, typing goes nowhere.
    Type("x");
    EXPECT_EQ(field->text, "Joë");
}

TEST_F(TextEntryTest, ATapElsewhereEndsTheEditAndGoesOnToTheOtherControls) {
    entry.TapAt(OnField, Screen);
    Type("Al");
    // The result tells whether a field took the tap. False lets the caller offer it to the other
    // controls, although the edit has ended here.
    EXPECT_FALSE(entry.TapAt(Elsewhere, Screen));
    EXPECT_EQ(ended, std::vector<std::string>{"Al"});
    EXPECT_EQ(entry.GetFocused(), nullptr);
}

TEST_F(TextEntryTest, AButtonOverTheFieldTakesTheTapInsteadOfIt) {
    // Same size and place as the field but created after it, so it lies on top and its button gets
    // the tap.
    SceneObject& cover = room.runner.CreateObject("Cover");
    cover.AddComponent<ScreenRect>().size = {400.0f, 100.0f};
    cover.AddComponent<Button>();
    EXPECT_FALSE(entry.TapAt(OnField, Screen));
    EXPECT_EQ(entry.GetFocused(), nullptr);
    cover.SetActive(false);
    EXPECT_TRUE(entry.TapAt(OnField, Screen));
}

TEST_F(TextEntryTest, BackspaceRemovesWholeCharactersWhateverTheirLength) {
    entry.Focus(*field);
    // In UTF-8 these four characters take 1, 1, 2 and 3 bytes. Removing a single byte would leave
    // a broken character behind.
    Type("Zoë€");
    Backspace();
    EXPECT_EQ(field->text, "Zoë");
    Backspace();
    EXPECT_EQ(field->text, "Zo");
    // Two characters are left for three presses; the last one finds the field empty and changes
    // nothing.
    Backspace();
    Backspace();
    Backspace();
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(label->text, "\u200B");
}

TEST_F(TextEntryTest, TheCharacterLimitCountsCharactersNotBytes) {
    struct Case {
        std::vector<std::string> typed;
        std::string entry;
    };
    // Text that doesn't fit is cut, not refused: after "ab", "cd" adds just its "c" and "e" is
    // dropped. The last case keeps three characters in 7 bytes.
    for (const Case& c : {Case{{"abcdef"}, "abc"}, Case{{"ab", "cd", "e"}, "abc"},
                          Case{{"éèêë"}, "éèê"}, Case{{"a", "€€"}, "a€€"}}) {
        SCOPED_TRACE(c.entry);
        // The cases share one field, so it is emptied first; a leftover "abc" would already fill
        // the limit of 3.
        field->text.clear();
        field->characterLimit = 3;
        entry.Focus(*field);
        for (const std::string& typed : c.typed) {
            Type(typed);
        }
        EXPECT_EQ(field->text, c.entry);
        EXPECT_EQ(label->text, c.entry + "\u200B");
        entry.EndEdit();
    }
}

TEST_F(TextEntryTest, AShownFieldSetsItsLabelAndAHiddenOneLeavesItAlone) {
    field->GetObject().SetActive(false);
    entry.Update();
    EXPECT_EQ(label->text, "authored");
    // Shown again but still empty, the field replaces the authored text with the end mark alone.
    field->GetObject().SetActive(true);
    entry.Update();
    EXPECT_EQ(label->text, "\u200B");
}

TEST_F(TextEntryTest, EditingDropsWhatTheLabelWasMadeToDisplay) {
    field->SetText("Eve");
    // displayText covers the label's own text as long as it is set. The edit clears it, or the
    // player would type without seeing the result.
    label->displayText = "Stored";
    EXPECT_EQ(label->GetShownText(), "Stored");
    EXPECT_EQ(label->text, "Eve\u200B");
    entry.TapAt(OnField, Screen);
    EXPECT_FALSE(label->displayText.has_value());
    EXPECT_EQ(label->GetShownText(), "Eve\u200B");
}

TEST_F(TextEntryTest, AnEmptyFieldStartsFromWhatItsLabelWasMadeToDisplayCutToTheLimit) {
    field->characterLimit = 4;
    label->displayText = "Stored\u200B";
    // Because the field is empty, the edit takes over the displayed text, cut to 4 characters. In
    // the test before, the field already held "Eve" and kept it.
    entry.TapAt(OnField, Screen);
    EXPECT_EQ(field->text, "Stor");
    EXPECT_EQ(label->GetShownText(), "Stor\u200B");
    // The field is full at 4, so "y" is dropped; "k" fits once Backspace has made room.
    Type("y");
    EXPECT_EQ(field->text, "Stor");
    Backspace();
    Type("k");
    EXPECT_EQ(field->text, "Stok");
}

TEST_F(TextEntryTest, WhileEditedTheCounterShowsTheCharactersTypedAgainstTheLimit) {
    TextLabel& count =
        room.runner.CreateObject("Count", &field->GetObject()).AddComponent<TextLabel>("authored");
    field->countComponent = &count;
    field->characterLimit = 3;
    // Outside an edit the counter is blank, so even the authored text goes.
    entry.Update();
    EXPECT_EQ(count.text, "");
    entry.TapAt(OnField, Screen);
    EXPECT_EQ(count.text, "0/3");
    // Four characters are typed and three kept, so the counter stops at 3/3 and Backspace brings
    // it to 2/3.
    Type("Zoë€");
    EXPECT_EQ(count.text, "3/3");
    Backspace();
    EXPECT_EQ(count.text, "2/3");
    Enter();
    EXPECT_EQ(count.text, "");
}

TEST_F(TextEntryTest, AFieldHiddenWhileEditedLosesTheFocus) {
    entry.Focus(*field);
    Type("Kim");
    field->GetObject().SetActive(false);
    // Hiding the object doesn't end the edit by itself; Update notices it, passes on the text
    // typed so far and closes the keyboard.
    entry.Update();
    EXPECT_EQ(entry.GetFocused(), nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"Kim"});
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST_F(TextEntryTest, TheScriptsTypingGoesThroughTheSameEdit) {
    BankLog banks;
    // This input has a text entry of its own on the same runner, so the focus is checked through
    // GetTextEntry() and not through the fixture's entry.
    PlayerInput input(room.runner, banks);
    field->characterLimit = 3;
    label->displayText = "Stored";
    EXPECT_TRUE(input.Type(*field, "Anna"));
    // "Anna" is cut to the limit of 3. The displayed "Stored" leaves no trace, so the typed text
    // replaces what the edit would start from.
    EXPECT_EQ(field->text, "Ann");
    EXPECT_EQ(label->text, "Ann\u200B");
    EXPECT_FALSE(label->displayText.has_value());
    EXPECT_EQ(ended, std::vector<std::string>{"Ann"});
    EXPECT_EQ(input.GetTextEntry().GetFocused(), nullptr);

    field->GetObject().SetActive(false);
    // A hidden field can't be typed into: the call reports false and the text stays "Ann".
    EXPECT_FALSE(input.Type(*field, "Bo"));
    EXPECT_EQ(field->text, "Ann");
}

}  // namespace
}  // namespace menu_test
