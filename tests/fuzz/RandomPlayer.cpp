// Every input goes through the game's own input paths: pixels for the screen (so blockers and
// the advert take what they cover), the camera ray for the world, key events for the fields.
#include "fuzz/RandomPlayer.h"

#include <algorithm>
#include <vector>

#include "app/observers/MatchView.h"
#include "fuzz/GameInvariants.h"
#include "host/adverts/AdvertPanelLayout.h"
#include "host/render/Renderer.h"
#include "host/view/ScreenRectResolver.h"
#include "lives/Life.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScreenRect.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "support/InProcessGame.h"

namespace {

// MoveInMatch draws from these with equal odds, 1 in 13, and hands the key to FindIcon, so their
// order has no meaning.
constexpr std::array<std::string_view, 13> WallKeys{
    "one",   "two",       "three", "four",  "five",   "six",   "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo"};

// Texts a player, a paste or a broken keyboard may send.
constexpr std::array<std::string_view, 12> OddTexts{"",
                                                    "<smallcaps>Ann</smallcaps>",
                                                    "</smallcaps>",
                                                    "Zo\xC3\xAB",
                                                    "\xE5\x90\x8D\xE5\x89\x8D",
                                                    "\xF0\x9F\x8E\xB2",
                                                    "\xFF\xFE\xFD",
                                                    "\xC3",
                                                    "\xE2\x80\x8B",
                                                    "tab\there",
                                                    "two\nlines",
                                                    "%s%n{}\\\""};

// The confirmations that quit the game or abandon the match.
constexpr std::array<std::string_view, 2> LeavingControls{"QuitYes", "QuitToMenuYes"};

// Looks at the object itself and not at its children, so TapControl aims at the rectangle of the
// object that holds the component.
bool IsControl(const SceneObject& object) {
    return object.GetComponent<Button>() != nullptr || object.GetComponent<Switch>() != nullptr ||
           object.GetComponent<TextField>() != nullptr;
}

}  // namespace

// Each draw, here and in the helpers, comes from the one generator in _random, so adding, removing
// or reordering a draw changes everything a seed plays from that point on.
void RandomPlayer::Play(InProcessGame& game, GameInvariants& invariants) {
    ChangeMoodWhenDue();
    double chance = 0.0;
    int most = 1;
    switch (_mood) {
        case Mood::Idle:
            // The mood's frames were already counted down above, so an idle spell still ends by
            // itself.
            return;
        case Mood::Calm:
            chance = 0.03;
            break;
        case Mood::Busy:
            chance = 0.25;
            break;
        case Mood::Frenzy:
            chance = 1.0;
            most = 3;
            break;
    }
    // Calm gives about 3 inputs in 100 frames and Busy about one in 4, while Frenzy passes every
    // draw and gives exactly 3 a frame.
    for (int i = 0; i < most; ++i) {
        if (!Chance(chance)) {
            continue;
        }
        Act(game);
        // Counts attempts: an Act that chose a missing icon or held back from a leaving control
        // counts as well.
        ++_tally.inputs;
        // Called inside the loop, so that in a frame of three inputs a changed record is noticed
        // right after the input that changed it.
        invariants.AfterInput();
    }
}

void RandomPlayer::ChangeMoodWhenDue() {
    // The count starts at 0, so the first call falls through and draws a mood at once; the mood
    // set in the header is never played.
    if (--_moodFramesLeft > 0) {
        return;
    }
    // Mostly a steady player; now and then one who hammers the screen or puts the phone down.
    int roll = Pick(20);
    // Of the 20 rolls, 0 and 1 give Idle (10%), 2 to 5 Calm (20%), 6 to 17 Busy (60%), and 18 and
    // 19 Frenzy (10%).
    _mood = roll < 2 ? Mood::Idle : roll < 6 ? Mood::Calm : roll < 18 ? Mood::Busy : Mood::Frenzy;
    // From 30 to 629 frames. The same mood may be drawn again.
    _moodFramesLeft = 30 + Pick(600);
}

// Makes one input by trying the moves in turn: the advert comes first, then a focused field, then
// one draw that picks among the rest. A move that returns false had nothing to act on, and the
// next one whose limit fits the same draw is tried.
void RandomPlayer::Act(InProcessGame& game) {
    SceneRunner& runner = game.GetRunner();
    if (runner.GetHouseAdvert().IsShowing()) {
        // Watched to the end more often than not, closed early now and then.
        if (Chance(0.005)) {
            Vec2 close = AdvertPanelLayout::Of(InProcessGame::Screen).close.Center();
            game.TapAt(close);
            ++_tally.advertsClosed;
        } else {
            TapAnywhere(game);
        }
        return;
    }
    // The other 3 times in 10 the player ignores the focused field and goes on to the moves below.
    if (game.GetInput().GetTextEntry().GetFocused() != nullptr && Chance(0.7)) {
        Type(game);
        return;
    }
    // The limits overlap on purpose of the fall-through. In a match, 0 to 13 play the match (70%),
    // 14 taps a control, 15 and 16 a world object, 17 scrolls, and 18 and 19 tap anywhere. In the
    // menu, 0 to 2 go for the play control and 3 to 14 for any control; a draw of 5 with no
    // control and no world object to tap ends as a scroll.
    int kind = Pick(20);
    if (kind < 14 && MoveInMatch(game)) {
        return;
    }
    if (kind < 3 && MoveInMenu(game)) {
        return;
    }
    if (kind < 15 && TapControl(game)) {
        return;
    }
    if (kind < 17 && TapWorldObject(game)) {
        return;
    }
    if (kind < 18) {
        Vec2 at{static_cast<float>(Pick(InProcessGame::Screen.width)),
                static_cast<float>(Pick(InProcessGame::Screen.height))};
        // From -1000 to 1000, so both directions are equally likely and 0 can occur.
        game.ScrollAt(at, static_cast<float>(Pick(2001) - 1000));
        return;
    }
    TapAnywhere(game);
}

// With a window 100 pixels wide, x would run from -10 to 109.
void RandomPlayer::TapAnywhere(InProcessGame& game) {
    // A little beyond the window too: a finger at the very edge of the glass.
    game.TapAt({static_cast<float>(Pick(InProcessGame::Screen.width + 20) - 10),
                static_cast<float>(Pick(InProcessGame::Screen.height + 20) - 10)});
}

// The rectangle is resolved at the moment of the tap. The tap goes to a pixel and not to the
// object, so whatever covers that point may take it instead.
void RandomPlayer::TapRectOf(InProcessGame& game, const SceneObject& object) {
    PixelRect rect =
        ResolveScreenRect(object, InProcessGame::Screen.width, InProcessGame::Screen.height);
    std::uniform_real_distribution<float> across(0.0f, 1.0f);
    game.TapAt({rect.x + rect.width * across(_random), rect.y + rect.height * across(_random)});
}

bool RandomPlayer::TapControl(InProcessGame& game) {
    // The controls a finger can reach: those drawn over the topmost shown blocker.
    std::vector<const SceneObject*> reachable;
    std::vector<SceneObject*> objects = game.GetRunner().GetObjects();
    // Walks from the last object drawn to the first, so the controls on top are gathered before
    // the blocker that hides the rest is met.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const SceneObject& object = **it;
        if (!object.IsActive() || object.GetComponent<ScreenRect>() == nullptr) {
            continue;
        }
        const Image* image = object.GetComponent<Image>();
        if (image != nullptr && image->blocksTaps && image->IsEnabled()) {
            break;
        }
        if (IsControl(object)) {
            reachable.push_back(&object);
        }
    }
    // Pick needs a count of at least 1, since its range ends at count - 1; an empty list must
    // leave here.
    if (reachable.empty()) {
        return false;
    }
    const SceneObject* control =
        reachable[static_cast<std::size_t>(Pick(static_cast<int>(reachable.size())))];
    // Mostly a player who means to stay: leaving ends the scene that is being shaken.
    if (std::ranges::find(LeavingControls, control->GetName()) != LeavingControls.end() &&
        Chance(0.98)) {
        // Reports the move as done without a tap, so Act does not go on to another one. Only 2 in
        // 100 picks of a leaving control are really tapped.
        return true;
    }
    TapRectOf(game, *control);
    return true;
}

bool RandomPlayer::TapWorldObject(InProcessGame& game) {
    std::vector<const SceneObject*> tappable;
    for (const SceneObject* object : game.GetRunner().GetObjects()) {
        const BoxCollider* collider = object->GetComponent<BoxCollider>();
        // Triggers are left out, as are the colliders of inactive objects.
        if (object->IsActive() && collider != nullptr && !collider->isTrigger) {
            tappable.push_back(object);
        }
    }
    if (tappable.empty()) {
        return false;
    }
    game.GetInput().Tap(
        *tappable[static_cast<std::size_t>(Pick(static_cast<int>(tappable.size())))]);
    return true;
}

// Chooses Roll, a die, a wall icon or Bank with equal odds and no look at whether the rules allow
// it, so presses at the wrong time are tried too.
bool RandomPlayer::MoveInMatch(InProcessGame& game) {
    std::optional<MatchView> match = MatchView::Find(game.GetRunner());
    if (!match) {
        return false;
    }
    switch (Pick(4)) {
        case 0:
            TapRectOf(game, match->GetRollButton().GetObject());
            break;
        case 1:
            game.GetInput().Tap(match->GetDieObject(Pick(5)));
            break;
        case 2:
            // A key without an icon makes no tap, yet the move still counts as made.
            if (SceneObject* icon =
                    match->FindIcon(WallKeys[static_cast<std::size_t>(Pick(WallKeys.size()))])) {
                game.GetInput().Tap(*icon);
            }
            break;
        default:
            TapRectOf(game, match->GetBankButton().GetObject());
            break;
    }
    return true;
}

bool RandomPlayer::MoveInMenu(InProcessGame& game) {
    for (const SceneObject* object : game.GetRunner().GetObjects()) {
        const Life* lives = object->GetComponent<Life>();
        if (lives == nullptr) {
            continue;
        }
        // The play control is tried before the advert's; one that is null, inactive or without a
        // Button is passed over.
        for (const SceneObject* control : {lives->playGame, lives->playAds}) {
            const Button* button = control != nullptr && control->IsActive()
                                       ? control->GetComponentInChildren<Button>()
                                       : nullptr;
            if (button != nullptr) {
                TapRectOf(game, button->GetObject());
                return true;
            }
        }
    }
    return false;
}

// One time in 6 a Backspace, one in 6 an Enter, and otherwise a text from RandomText.
void RandomPlayer::Type(InProcessGame& game) {
    ++_tally.typed;
    switch (Pick(6)) {
        case 0:
            game.Key({.kind = TextInputEvent::Kind::Backspace, .text = {}});
            break;
        case 1:
            game.Key({.kind = TextInputEvent::Kind::Enter, .text = {}});
            break;
        default:
            game.Key({.kind = TextInputEvent::Kind::Text, .text = RandomText()});
            break;
    }
}

std::string RandomPlayer::RandomText() {
    switch (Pick(4)) {
        case 0:
            return std::string(OddTexts[static_cast<std::size_t>(Pick(OddTexts.size()))]);
        case 1:
            // Far past any field's limit.
            return std::string(static_cast<std::size_t>(50 + Pick(500)), 'W');
        case 2: {
            // Any bytes at all.
            std::string bytes(static_cast<std::size_t>(1 + Pick(8)), ' ');
            for (char& byte : bytes) {
                // Every value from 0 to 255, so zero bytes and broken UTF-8 occur; the string's
                // length was fixed beforehand, and a zero does not shorten it.
                byte = static_cast<char>(Pick(256));
            }
            return bytes;
        }
        default: {
            // A plain name of 1 to 10 lowercase letters.
            std::string name(static_cast<std::size_t>(1 + Pick(10)), ' ');
            for (char& letter : name) {
                letter = static_cast<char>('a' + Pick(26));
            }
            return name;
        }
    }
}
