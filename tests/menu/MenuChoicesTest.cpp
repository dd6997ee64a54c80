// The choices made in the menu before a match: the players count, the dice skin, the carpet and
// the players' names, each shown at once and stored.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/input/TextEntry.h"
#include "menu/MenuCarpetColor.h"
#include "menu/MenuDiceLeft.h"
#include "menu/MenuDiceRight.h"
#include "menu/MenuDicesColor.h"
#include "menu/MenuPlayerKind.h"
#include "menu/MenuPlayersNbr.h"
#include "menu/MenuRoom.h"
#include "platform/Clock.h"
#include "platform/MeshRenderer.h"
#include "platform/PreferenceKeys.h"
#include "platform/ScreenRect.h"
#include "platform/SoundPlayer.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf8Text.h"
#include "rules/Seat.h"

namespace menu_test {
namespace {

// The count each of the four displays stands for, or 0 when not exactly one is active.
int ShownCount(const std::array<SceneObject*, 4>& displays) {
    int shown = 0;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        if (displays[i]->IsActiveSelf()) {
            // A second active display makes the answer 0 at once: with displays 1 and 3 active,
            // `shown` is 1 when the third is reached. Index 0 stands for one player, hence the + 1
            // below.
            if (shown != 0) {
                return 0;
            }
            shown = static_cast<int>(i) + 1;
        }
    }
    return shown;
}

// A menu with the players count control and its four displays. `Load` is a separate step, so that
// a test can first put a count in `room.store`; the pointers are null until it has run.
struct PlayersCountMenu {
    void Load() {
        room.Load([this](SceneHost& host) {
            count = &host.CreateObject("PlayersCount").AddComponent<MenuPlayersNbr>();
            for (std::size_t i = 0; i < displays.size(); ++i) {
                displays[i] = &host.CreateObject("Display" + std::to_string(i + 1));
            }
            count->onePlayers = displays[0];
            count->twoPlayers = displays[1];
            count->threePlayers = displays[2];
            count->fourPlayers = displays[3];
        });
    }

    MenuRoom room;
    MenuPlayersNbr* count = nullptr;
    std::array<SceneObject*, 4> displays{};
};

TEST(MenuPlayersCount, ACountOutsideOneToFourIsShownAndStoredAsOne) {
    struct Case {
        // False leaves the key out of the store altogether; `value` then serves just as the trace
        // label.
        bool stored;
        int value;
        int shown;
    };
    // 0 and 5 lie just outside the range and 1 and 4 are its ends, so a bound that is off by one
    // fails here. A missing count has to come out as one too.
    for (const Case& c : {Case{true, 0, 1}, Case{true, 5, 1}, Case{true, -3, 1}, Case{false, 0, 1},
                          Case{true, 4, 4}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.value);
        PlayersCountMenu menu;
        if (c.stored) {
            menu.room.store.SetInt(PrefKey::NbPlayers, c.value);
        }
        menu.Load();
        EXPECT_EQ(ShownCount(menu.displays), c.shown);
        // The corrected count must be written back on loading, without a tap: a stored 5 reads as
        // 1 afterwards.
        EXPECT_EQ(menu.room.store.GetInt(PrefKey::NbPlayers), c.shown);
    }
}

TEST(MenuPlayersCount, EachTapShowsAndStoresTheNextCountAfterFourComesOne) {
    PlayersCountMenu menu;
    // Starting from 2, four taps go through the whole cycle, with the wrap from 4 to 1 in the
    // middle, and end where they began.
    menu.room.store.SetInt(PrefKey::NbPlayers, 2);
    menu.Load();
    for (int expected : {3, 4, 1, 2}) {
        menu.count->OnTap();
        EXPECT_EQ(ShownCount(menu.displays), expected);
        EXPECT_EQ(menu.room.store.GetInt(PrefKey::NbPlayers), expected);
    }
}

// The skins in the order of the display's fields; the two wood skins at the end swap places in
// the skin order.
struct DiceSkinMenu {
    void Load() {
        room.Load([this](SceneHost& host) {
            SceneObject& display = host.CreateObject("DiceDisplay");
            dices = &display.AddComponent<MenuDicesColor>();
            // Pointers to the display's fields, so that one loop can fill them all. The position
            // in this list becomes the number in the object's name: `woodBlack` is "Skin10". The
            // expected names in the tests depend on this order.
            std::array<SceneObject**, 15> fields{
                &dices->marbleBlue,     &dices->marbleGreen, &dices->marbleGrey,
                &dices->marbleGreyRed,  &dices->marblePink,  &dices->marblePinkBlack,
                &dices->marbleRed,      &dices->marbleWhite, &dices->marbleWhitePink,
                &dices->marbleWhiteRed, &dices->woodBlack,   &dices->woodBlue,
                &dices->woodGreen,      &dices->woodRed,     &dices->woodPink};
            for (std::size_t i = 0; i < fields.size(); ++i) {
                *fields[i] = &host.CreateObject("Skin" + std::to_string(i), &display);
            }
            // The arrows find the display among their parents.
            SceneObject& arrows = host.CreateObject("Arrows", &display);
            // The arrows are grandchildren of the display, through "Arrows", so finding it takes
            // more than a look at the direct parent.
            left = &host.CreateObject("Left", &arrows).AddComponent<MenuDiceLeft>();
            right = &host.CreateObject("Right", &arrows).AddComponent<MenuDiceRight>();
        });
    }

    // The name of the one shown skin, or "" when not exactly one is.
    std::string Shown() const {
        std::string shown;
        for (SceneObject* skin : dices->GetObject().GetChildren()) {
            // The "Arrows" object is a child of the display as well; the name prefix keeps it from
            // being counted as a skin.
            if (skin->GetName().starts_with("Skin") && skin->IsActiveSelf()) {
                // A name already found means that two skins are shown at once, which is reported
                // like none at all.
                if (!shown.empty()) {
                    return "";
                }
                shown = skin->GetName();
            }
        }
        return shown;
    }

    MenuRoom room;
    MenuDicesColor* dices = nullptr;
    MenuDiceLeft* left = nullptr;
    MenuDiceRight* right = nullptr;
};

// The stored number is a place in the skin order, while the object's name carries the field index.
// The two agree for 0 and 7 and cross at the end: 13 shows "Skin14" and 14 shows "Skin13".
TEST(MenuDiceSkin, TheStoredSkinIsShownInSkinOrderWherePinkWoodComesBeforeRedWood) {
    struct Case {
        int stored;
        std::string skin;
    };
    // Field 13 is woodRed, field 14 woodPink.
    for (const Case& c :
         {Case{0, "Skin0"}, Case{7, "Skin7"}, Case{13, "Skin14"}, Case{14, "Skin13"}}) {
        SCOPED_TRACE(c.stored);
        DiceSkinMenu menu;
        menu.room.store.SetInt(PrefKey::CurrentDice, c.stored);
        menu.Load();
        EXPECT_EQ(menu.Shown(), c.skin);
    }
}

TEST(MenuDiceSkin, TheArrowsWrapAtBothEndsAndStoreTheSkin) {
    struct Case {
        int stored;
        bool right;
        int next;
        std::string skin;
    };
    // Going left from 0 wraps to 14, the last place in the skin order, which is field 13 because
    // of the swapped wood skins. The two cases from 7 check a plain step in either direction.
    for (const Case& c : {Case{14, true, 0, "Skin0"}, Case{0, false, 14, "Skin13"},
                          Case{7, true, 8, "Skin8"}, Case{7, false, 6, "Skin6"}}) {
        SCOPED_TRACE(c.stored);
        DiceSkinMenu menu;
        menu.room.store.SetInt(PrefKey::CurrentDice, c.stored);
        menu.Load();
        if (c.right) {
            menu.right->OnTap();
        } else {
            menu.left->OnTap();
        }
        EXPECT_EQ(menu.Shown(), c.skin);
        // What is stored is the place in the skin order, not the field index: 14 is expected here
        // while "Skin13" is shown.
        EXPECT_EQ(menu.room.store.GetInt(PrefKey::CurrentDice), c.next);
    }
}

TEST(MenuCarpet, ATapDressesAllFourCarpetsInTheNextColourAndWrapsToTheFirst) {
    MenuRoom room;
    room.store.SetInt(PrefKey::CurrentCarpet, 2);
    // Kept outside the callback because the checks after loading read the materials through these
    // pointers; the carpet objects themselves are needed just while the scene is built.
    std::array<MeshRenderer*, 4> renderers{};
    MenuCarpetColor* carpet = nullptr;
    room.Load([&](SceneHost& host) {
        std::array<SceneObject*, 4> carpets{};
        for (std::size_t i = 0; i < carpets.size(); ++i) {
            carpets[i] = &host.CreateObject("Carpet" + std::to_string(i));
            renderers[i] = &carpets[i]->AddComponent<MeshRenderer>();
        }
        // The component sits on the first carpet and is given the three others by field, so it has
        // to dress its own object as well as those.
        carpet = &carpets[0]->AddComponent<MenuCarpetColor>();
        for (const char* name : {"red", "green", "blue"}) {
            Material material;
            // The name is all that tells the three materials apart in the checks below.
            material.name = name;
            carpet->materials.push_back(material);
        }
        carpet->carpetDice = carpets[1];
        carpet->carpetPlayer = carpets[2];
        carpet->carpetRule = carpets[3];
    });
    // The stored colour, index 2 of three, must be on all four carpets before any tap. The first
    // tap then wraps to index 0, "red", and the second goes on to index 1, "green".
    for (MeshRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->material.name, "blue");
    }
    carpet->OnTap();
    EXPECT_EQ(room.store.GetInt(PrefKey::CurrentCarpet), 0);
    for (MeshRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->material.name, "red");
    }
    carpet->OnTap();
    EXPECT_EQ(renderers[3]->material.name, "green");
}

// The names screen with its four fields, edited through the host's text entry as a keyboard
// would edit them.
class NamesScreen : public testing::Test {
protected:
    // The order is that of the seats, and `fields` and the labels follow it: index 1 is the second
    // player in all of them.
    static constexpr std::array<std::string_view, 4> Keys{
        PrefKey::PlayerOneName, PrefKey::PlayerTwoName, PrefKey::PlayerThreeName,
        PrefKey::PlayerFourName};

    void SetUp() override {
        const std::array<const char*, 4> names{"Ana", "Bea", "Cid", "Dan"};
        // The names go into the store before the scene is loaded, so the screen finds them as it
        // would find those of an earlier session.
        for (std::size_t i = 0; i < Keys.size(); ++i) {
            room.store.SetString(Keys[i], names[i]);
        }
        room.Load([this](SceneHost& host) {
            kind = &host.CreateObject("PlayerKind").AddComponent<MenuPlayerKind>();
            kind->rulesBlocker = &AddHidden(host, "RulesBlocker");
            kind->playerKindScreen = &AddHidden(host, "PlayerKindScreen");
            std::array<TextLabel**, 4> labels{&kind->player1, &kind->player2, &kind->player3,
                                              &kind->player4};
            for (std::size_t i = 0; i < labels.size(); ++i) {
                SceneObject& object =
                    host.CreateObject("Name" + std::to_string(i + 1), kind->playerKindScreen);
                object.AddComponent<ScreenRect>();
                fields[i] = &object.AddComponent<TextField>();
                // The label is shared: the field displays its text in it, and the menu holds the
                // same label as `player1` to `player4`. Text typed into a field therefore reaches
                // the menu through this object.
                SceneObject& text = host.CreateObject("Text", &object);
                text.AddComponent<ScreenRect>();
                *labels[i] = &text.AddComponent<TextLabel>();
                fields[i]->textComponent = *labels[i];
            }
        });
    }

    // A tap on the room's object, and the frame after it, when the host shows the fields.
    void Open() {
        kind->OnTap();
        entry.Update();
        room.RunFrames(1);
    }

    void Close() {
        // No Enter is needed first: a field still being edited when the screen closes has its text
        // stored too, as the test that types "trix" expects.
        kind->Resume();
        entry.Update();
        room.RunFrames(1);
    }

    // Focusing the field starts it from the name it shows: Backspace takes that away before the
    // new name is typed, and Enter ends the field.
    void Replace(std::size_t field, const std::string& typed) {
        // Focus has to come before the count. An untouched field's own `text` is empty although
        // its label shows a name, so counting earlier would give 0 and the new name would be added
        // to the old one.
        entry.Focus(*fields[field]);
        // The count is taken once, before the text starts to shrink, and in characters rather than
        // bytes: "Zoë" takes three Backspaces, though it is four bytes in UTF-8.
        for (std::size_t n = CountCharacters(fields[field]->text); n > 0; --n) {
            entry.Handle({TextInputEvent::Kind::Backspace, {}});
        }
        // With nothing typed the field is left emptied, which is how a test makes an empty entry.
        if (!typed.empty()) {
            entry.Handle({TextInputEvent::Kind::Text, typed});
        }
        // Enter also moves the focus to the next shown field, which then starts from its own name.
        // After `Replace(0, ...)` the second field has the focus, and its name must still come
        // through unchanged.
        entry.Handle({TextInputEvent::Kind::Enter, {}});
    }

    // The field that has the focus, by its index; -1 for none.
    int Focused() const {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (entry.GetFocused() == fields[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<std::string> StoredNames() const {
        std::vector<std::string> names;
        for (std::string_view key : Keys) {
            names.push_back(room.store.GetString(key));
        }
        return names;
    }

    MenuRoom room;
    // Built from the room's runner, so it must stay declared after `room`: members are constructed
    // in this order and destroyed in reverse.
    TextEntry entry{room.runner};
    MenuPlayerKind* kind = nullptr;
    std::array<TextField*, 4> fields{};
};

TEST_F(NamesScreen, OpeningDisplaysTheStoredNamesAndClosingWithoutTypingKeepsThem) {
    SoundPlayer& sound = room.runner.GetSound();
    // Read before opening, so that the quarter volume and its return on closing are checked
    // against whatever level the room starts with.
    const float volume = sound.GetMasterVolume();
    Open();
    EXPECT_TRUE(kind->rulesBlocker->IsActiveSelf());
    EXPECT_TRUE(kind->playerKindScreen->IsActiveSelf());
    EXPECT_EQ(room.runner.GetClock().GetTimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), volume * 0.25f);
    // The shown text and `text` differ here: the stored name is displayed while the entry itself
    // holds nothing but the zero-width end mark. That is how closing can tell an untouched entry
    // from a typed one.
    EXPECT_EQ(kind->player2->GetShownText(), "Bea");
    // What is read back is still the empty entry with its end mark.
    EXPECT_EQ(kind->player2->text, "\u200B");
    EXPECT_EQ(fields[1]->text, "");

    Close();
    EXPECT_FALSE(kind->rulesBlocker->IsActiveSelf());
    EXPECT_FALSE(kind->playerKindScreen->IsActiveSelf());
    EXPECT_EQ(room.runner.GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), volume);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ana", "Bea", "Cid", "Dan"}));
}

TEST_F(NamesScreen, EveryTypedEntryIsStoredASingleLetterIncludedWithoutTheEndMark) {
    Open();
    // With its end mark the entry is two characters long, but one letter is what must be stored.
    // "Zoë" below checks that removing the mark leaves a multi-byte letter whole.
    Replace(0, "Z");
    Replace(2, "Zoë");
    Close();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Z", "Bea", "Zoë", "Dan"}));
}

TEST_F(NamesScreen, AnEmptiedEntryIsNotStoredAndTheNextOpeningDisplaysThePreviousName) {
    Open();
    Replace(1, "Bob");
    Close();
    ASSERT_EQ(room.store.GetString(PrefKey::PlayerTwoName), "Bob");

    Open();
    EXPECT_EQ(kind->player2->GetShownText(), "Bob");
    Replace(1, "");
    // Once emptied, the field shows the bare end mark and does not fall back to "Bob"; the stored
    // name comes back at the next opening.
    EXPECT_EQ(kind->player2->GetShownText(), "\u200B");
    Close();
    EXPECT_EQ(room.store.GetString(PrefKey::PlayerTwoName), "Bob");

    Open();
    EXPECT_EQ(kind->player2->GetShownText(), "Bob");
}

TEST_F(NamesScreen, AFocusedFieldStartsFromTheNameItShowsWithTheCaretAtItsEnd) {
    Open();
    entry.Focus(*fields[1]);
    EXPECT_EQ(kind->player2->GetShownText(), "Bea\u200B");
    // Typed text goes in before the end mark, so "Bea" and "trix" give "Beatrix" with the mark
    // still last.
    entry.Handle({TextInputEvent::Kind::Text, "trix"});
    EXPECT_EQ(kind->player2->GetShownText(), "Beatrix\u200B");
    Close();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ana", "Beatrix", "Cid", "Dan"}));
}

TEST_F(NamesScreen, EnterAndTabMoveToTheNextFieldAndEnterInTheLastEndsTheForm) {
    Open();
    entry.Focus(*fields[0]);
    // `Handle` returns true when the whole form is done, not when a key was used: moving to
    // another field gives false.
    EXPECT_FALSE(entry.Handle({TextInputEvent::Kind::Tab, {}}));
    EXPECT_EQ(Focused(), 1);
    EXPECT_FALSE(entry.Handle({TextInputEvent::Kind::Enter, {}}));
    EXPECT_EQ(Focused(), 2);
    EXPECT_FALSE(entry.Handle({TextInputEvent::Kind::Enter, {}}));
    EXPECT_EQ(Focused(), 3);
    // The field reached shows its name, ready to be edited.
    EXPECT_EQ(kind->player4->GetShownText(), "Dan\u200B");
    // Tab goes round to the first field; Enter ends the edit and says the form is done.
    EXPECT_FALSE(entry.Handle({TextInputEvent::Kind::Tab, {}}));
    EXPECT_EQ(Focused(), 0);
    // The round by Tab left the focus on the first field, so the last one is focused again to
    // check Enter there.
    entry.Focus(*fields[3]);
    EXPECT_TRUE(entry.Handle({TextInputEvent::Kind::Enter, {}}));
    EXPECT_EQ(Focused(), -1);
    // A hidden field is passed over.
    fields[2]->GetObject().SetActive(false);
    // With the third field hidden, Enter in the second goes from index 1 straight to 3.
    entry.Focus(*fields[1]);
    entry.Handle({TextInputEvent::Kind::Enter, {}});
    EXPECT_EQ(Focused(), 3);
}

// Each seat's control steps a seat along person, Easy, Good, Expert and back, stored at once;
// a store from before seats shows four people.
TEST_F(NamesScreen, EachSeatStepsFromPersonThroughTheLevelsAndBackStoredAtOnce) {
    std::array<TextLabel*, Seat::Places> captions{};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i] = &room.runner.CreateObject("SeatCaption" + std::to_string(i + 1))
                           .AddComponent<TextLabel>();
        // The captions are attached after loading but before `Open`, since their text is expected
        // as soon as the screen is open.
        kind->seatCaptions[i] = captions[i];
    }
    Open();
    for (TextLabel* caption : captions) {
        EXPECT_EQ(caption->text, "PERSON");
    }
    struct Step {
        const char* caption;
        bool computer;
        ComputerLevel level;
    };
    const std::string mark(Seat::ComputerMark);
    // The last step keeps `Expert` while `computer` turns false: going back to a person leaves the
    // stored level as it was.
    const Step steps[] = {{"EASY", true, ComputerLevel::Easy},
                          {"GOOD", true, ComputerLevel::Good},
                          {"EXPERT", true, ComputerLevel::Expert},
                          {"PERSON", false, ComputerLevel::Expert}};
    for (const Step& step : steps) {
        kind->ChangeSeat(2);
        const Seat seat = Seat::Stored(room.store, 2);
        EXPECT_EQ(seat.computer, step.computer) << step.caption;
        EXPECT_EQ(seat.level, step.level) << step.caption;
        EXPECT_EQ(captions[2]->text, step.computer ? mark + " " + step.caption : step.caption);
        // The seat next to the one being changed must stay a person throughout.
        EXPECT_FALSE(Seat::Stored(room.store, 1).computer);
    }
    // One step makes the first seat an Easy computer; closing and reopening then shows that its
    // caption comes back the same.
    kind->ChangeSeat(0);
    Close();
    Open();
    EXPECT_EQ(captions[0]->text, mark + " EASY");
    // The mark is put in front of a computer's name for display, while a person's name, as in the
    // next check, is shown plain.
    EXPECT_EQ(Seat::ShownName(room.store, 0), mark + " Ana");
    EXPECT_EQ(Seat::ShownName(room.store, 1), "Bea");
}

}  // namespace
}  // namespace menu_test
