// The rules are read from what the player sees (the dice, the counters, the buttons) and not from
// the controller's own tests, so that a controller that tests the wrong thing is caught.
#include "fuzz/GameInvariants.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "app/observers/MatchView.h"
#include "authoring/GameTable.h"
#include "host/scene/SceneRunner.h"
#include "match/GameManager.h"
#include "menu/MenuPlayerKind.h"
#include "menu/Privacy.h"
#include "menu/QuitGame.h"
#include "menu/QuitToMenu.h"
#include "menu/Rules.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "rules/ScoreRecord.h"
#include "sheet/MenuScoreSheet.h"

namespace {

constexpr int MaxThrows = 3;
// The highest round the counter may show, itself included: 14 passes and 15 is a fault.
constexpr int LastRound = 14;
constexpr float VolumeTolerance = 1e-4f;

// A panel that was not set counts as hidden. The result is added up as 0 or 1 below.
bool IsShown(const SceneObject* object) {
    return object != nullptr && object->IsActive();
}

// Every panel of the menu and of the match that pauses the game while it shows.
int OpenPanels(SceneRunner& runner) {
    int open = 0;
    // The components are tested one after the other without else, since one object may carry
    // several. A panel that two components point to is counted twice, which does no harm as the
    // caller asks just for more than zero.
    for (SceneObject* object : runner.GetObjects()) {
        if (const auto* rules = object->GetComponent<Rules>()) {
            open += IsShown(rules->pauseMenuUi);
        }
        if (const auto* privacy = object->GetComponent<Privacy>()) {
            open += IsShown(privacy->pauseMenuUi);
        }
        if (const auto* quit = object->GetComponent<QuitGame>()) {
            open += IsShown(quit->quitGameImage);
        }
        if (const auto* names = object->GetComponent<MenuPlayerKind>()) {
            open += IsShown(names->playerKindScreen);
        }
        if (const auto* sheet = object->GetComponent<MenuScoreSheet>()) {
            open += IsShown(sheet->scoreSheetOverlay);
        }
        if (const auto* gm = object->GetComponent<GameManager>()) {
            open += IsShown(gm->scoreSheetOverlay);
        }
        if (const auto* quit = object->GetComponent<QuitToMenu>()) {
            open += IsShown(quit->quitToMenuImage);
        }
    }
    return open;
}

// Whether a throw may start, read from the dice as they lie.
bool RulesAllowRoll(const MatchView& match) {
    std::array<DieView, 5> dice = match.GetDice();
    bool allAtRest = std::ranges::all_of(dice, [](const DieView& die) { return die.stopped; });
    bool anyTravelling =
        std::ranges::any_of(dice, [](const DieView& die) { return die.travelling; });
    bool allOnStands = std::ranges::all_of(dice, [](const DieView& die) { return die.onStand; });
    // With two throws made, all dice at rest and four of them on stands, a throw is allowed, as
    // one die is left to roll. A third throw made, or a fifth die on a stand, turns the answer to
    // false.
    return match.GetThrowCount() < MaxThrows && allAtRest && !anyTravelling && !allOnStands;
}

bool RulesAllowBank(const MatchView& match) {
    return !match.GetSelectedKey().empty() && !match.IsThrowInProgress();
}

// The throw count and each die as the rules see it: at rest, travelling, on a stand.
std::string DiceState(const MatchView& match) {
    // Gives text such as "throw 2, dice rest rest/stand moving rest rest", with the dice in index
    // order, for use in fault messages.
    std::string text = "throw " + std::to_string(match.GetThrowCount()) + ", dice";
    for (const DieView& die : match.GetDice()) {
        text += std::string(" ") + (die.stopped ? "rest" : "moving") +
                (die.travelling ? "/travelling" : "") + (die.onStand ? "/stand" : "");
    }
    return text;
}

// Takes bare scores, not "key=score" lines. CheckMatch strips the keys before it calls this.
int RecordTotal(const std::vector<std::string>& record) {
    int total = 0;
    for (const std::string& score : record) {
        total += ScoreTextValue(score);
    }
    return total;
}

// Lines of a snapshot are "key=score".
std::string_view KeyOf(std::string_view line) {
    // Without a '=' the whole line is returned. The view points into the caller's string and must
    // not outlive it.
    return line.substr(0, line.find('='));
}

std::string_view ScoreOf(std::string_view line) {
    // Without a '=' the search gives npos, which wraps to 0 when 1 is added, so the whole line
    // comes back here as well.
    return line.substr(line.find('=') + 1);
}

bool IsBlank(const std::vector<std::string>& record) {
    // A record with no lines is blank too, since all_of holds for an empty list. That covers a
    // player who has no record.
    return std::ranges::all_of(record,
                               [](const std::string& line) { return ScoreOf(line).empty(); });
}

// The bonus line that the record's upper entries give: "35" once they reach 63, else their sum
// over 63.
std::string BonusOf(const std::vector<std::string>& record) {
    static constexpr std::array<std::string_view, 6> Upper{"one",  "two",  "three",
                                                           "four", "five", "six"};
    int sum = 0;
    for (const std::string& line : record) {
        if (std::ranges::find(Upper, KeyOf(line)) != Upper.end()) {
            sum += ScoreTextValue(ScoreOf(line));
        }
    }
    // With "three=9" and "six=24" the result is "33/63"; a sum of 63 or more gives "35". The bonus
    // line is not among the upper keys, so it does not count towards itself.
    return sum >= 63 ? "35" : std::to_string(sum) + "/63";
}

// Only the bonus line differs, and it now says what the upper entries give: the wall of a player
// brought up to date at the change of turn.
bool IsBonusRefresh(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    // Lines are compared by position, so records of different length cannot be matched up and are
    // left to the stricter check.
    if (before.size() != after.size()) {
        return false;
    }
    for (std::size_t line = 0; line < after.size(); ++line) {
        // A differing line passes if it is the bonus line and its new score agrees with the upper
        // entries of the new record. Two equal records pass as well.
        if (after[line] != before[line] &&
            (KeyOf(after[line]) != "bonus" || ScoreOf(after[line]) != BonusOf(after))) {
            return false;
        }
    }
    return true;
}

std::string Joined(const std::vector<std::string>& record) {
    std::string text = "[";
    for (const std::string& line : record) {
        // The text already holds "[", so a size above 1 means that an entry came before and a
        // space is due.
        text += (text.size() > 1 ? " " : "") + line;
    }
    return text + "]";
}

}  // namespace

GameInvariants::GameInvariants(SceneRunner& runner) : _runner(runner) {
    // The volume at this moment becomes the reference for all later checks, so the object must be
    // made while the game plays at its normal volume.
    _baseVolume = _runner.GetMixer().GetMasterVolume();
    _records = TakeRecords();
}

// Takes the records as they stand as the new base, so a change made before this call is not
// reported. A bank still waiting to be matched is dropped with the old base.
void GameInvariants::Rebase() {
    _records = TakeRecords();
    _bankMade.reset();
}

void GameInvariants::Fault(const std::string& what) {
    // Each fault is counted, but the texts stop at KeptFaults, so a fault that repeats each frame
    // cannot fill the memory. The first ones are those kept.
    ++_faultCount;
    if (_faults.size() < KeptFaults) {
        _faults.push_back("frame " + std::to_string(_runner.GetFrameClock().GetFrameCount()) +
                          ", scene " + std::to_string(_runner.GetActiveSceneIndex()) + ": " + what);
    }
}

GameInvariants::Snapshot GameInvariants::TakeRecords() {
    Snapshot snapshot;
    const DataManager::ScoresData* records = MatchView::FindRecords(_runner);
    // No record store gives an empty snapshot, which differs from a store whose players have no
    // scores.
    if (records == nullptr) {
        return snapshot;
    }
    for (const std::optional<ScoreRecord>& record : *records) {
        std::vector<std::string> scores;
        if (record) {
            for (const auto& [key, score] : *record) {
                scores.push_back(key + "=" + score);
            }
        }
        // A player without a record still gets an empty entry, so that the index in the snapshot
        // stays the player's number.
        snapshot.push_back(std::move(scores));
    }
    return snapshot;
}

void GameInvariants::AfterInput() {
    WatchMatch();
    // A bank is made in a press, so its record change is matched here, before the next frame can
    // add changes of its own.
    CheckRecords("an input");
}

void GameInvariants::AfterFrame() {
    WatchMatch();
    // This must come before CheckMatch, which adds up the totals from the snapshot that
    // CheckRecords has just renewed.
    CheckRecords("a frame");
    if (std::optional<MatchView> match = MatchView::Find(_runner)) {
        CheckMatch(*match);
    }
    CheckPause();
    CheckSceneStart();
}

void GameInvariants::CheckSceneStart() {
    const int scene = _runner.GetActiveSceneIndex();
    // A scene counts as started when the index differs from the last one seen, so the check runs
    // once per change and not each frame.
    if (scene == _scene) {
        return;
    }
    _scene = scene;
    ++_sceneStarts;
    // Whatever the scene before left open, the new one starts at full speed and volume.
    const float scale = _runner.GetFrameClock().GetTimeScale();
    const float volume = _runner.GetMixer().GetMasterVolume();
    if (scale != 1.0f || std::fabs(volume - _baseVolume) > VolumeTolerance) {
        Fault("scene " + std::to_string(scene) + " started at time scale " + std::to_string(scale) +
              " and master volume " + std::to_string(volume));
    }
}

void GameInvariants::WatchMatch() {
    std::optional<MatchView> match = MatchView::Find(_runner);
    std::size_t loads = _runner.GetRequestedLoads().size();
    // The number of requested loads tells one match from the next, even if the same scene is
    // loaded again. Each match is wrapped once; a second wrap would nest the handlers and count
    // each throw twice.
    if (!match || _watchedMatch == loads) {
        return;
    }
    _watchedMatch = loads;
    // No real turn and player equal -1, so the first press in this match starts the throw count
    // afresh.
    _turn = {-1, -1};
    Button& roll = match->GetRollButton();
    // The old handler is moved into the new one before the assignment replaces it, so the button
    // still does its work, with the checks around it. The new handler holds this object's address,
    // which must stay valid while the button can be pressed.
    roll.onClick = [this, &roll, handler = std::move(roll.onClick)] { RollPressed(roll, handler); };
    Button& bank = match->GetBankButton();
    bank.onClick = [this, handler = std::move(bank.onClick)] { BankPressed(handler); };
}

void GameInvariants::RollPressed(Button& roll, const std::function<void()>& handler) {
    std::optional<MatchView> match = MatchView::Find(_runner);
    // A button that does not belong to the current match gets its plain handler, since the
    // counters read here would be those of another match.
    if (!match || &match->GetRollButton() != &roll) {
        handler();
        return;
    }
    std::pair<int, int> turn{match->GetTurnCount(), match->GetActivePlayer()};
    // The pair of round and player names a turn. The player alone would not do, because in a match
    // for one it stays the same.
    if (turn != _turn) {
        _turn = turn;
        _throwsThisTurn = 0;
    }
    // Must be read before the handler runs: a throw that starts sets the dice moving, and the
    // rules would then seem to forbid it.
    const bool allowed = RulesAllowRoll(*match);
    const int before = match->GetThrowCount();
    handler();
    const int after = match->GetThrowCount();
    // An unchanged count means that the press was refused, which is fine whatever the rules say.
    if (after == before) {
        return;
    }
    ++_throws;
    ++_throwsThisTurn;
    if (!allowed) {
        Fault("a throw started although the rules did not allow one (throw " +
              std::to_string(after) + ")");
    }
    // The second test keeps its own count. If the controller's counter fell from 3 to 0 within a
    // turn, the next step from 0 to 1 would look right, but it would be this turn's fourth throw.
    if (after != before + 1 || _throwsThisTurn > MaxThrows) {
        Fault("throw " + std::to_string(_throwsThisTurn) + " of a turn, the count went from " +
              std::to_string(before) + " to " + std::to_string(after));
    }
}

void GameInvariants::BankPressed(const std::function<void()>& handler) {
    std::optional<MatchView> match = MatchView::Find(_runner);
    if (!match) {
        handler();
        return;
    }
    // Player, key, faces and dice are all read before the handler, because a bank moves the match
    // on to the next turn and they may no longer be the ones that were banked.
    std::pair<int, std::string> bank{match->GetActivePlayer(), match->GetSelectedKey()};
    const bool allowed = RulesAllowBank(*match);
    const int turnBefore = match->GetTurnCount();
    const std::array<int, 5> faces = match->GetFaces();
    const std::string state = DiceState(*match);
    handler();
    // A bank shows in a change of round or of player. In a match for one the round alone can
    // change; with more players the turn usually passes within the same round.
    if (match->GetTurnCount() != turnBefore || match->GetActivePlayer() != bank.first) {
        ++_banks;
        if (!allowed) {
            Fault("a bank was made although the rules did not allow one");
        }
        // A face outside 1 to 6 means that the score was taken from a die with no proper reading,
        // so the fault also gives the dice's state from before the press.
        for (const int face : faces) {
            if (face < 1 || face > 6) {
                Fault("a bank of \"" + bank.second + "\" was made with a die showing face " +
                      std::to_string(face) + " (" + state + ")");
            }
        }
        // Remembered for the next CheckRecords, which lets this player's record change on account
        // of it and then forgets it.
        _bankMade = bank;
    }
}

void GameInvariants::CheckRecords(const char* when) {
    Snapshot now = TakeRecords();
    if (now == _records) {
        // A bank is good for one check. Kept longer, it could excuse a later change that it did
        // not cause.
        _bankMade.reset();
        return;
    }
    for (std::size_t player = 0; player < now.size(); ++player) {
        const std::vector<std::string>& after = now[player];
        // A player who was not in the last snapshot is compared with an empty record, so any score
        // they already have counts as a change.
        const std::vector<std::string> before =
            player < _records.size() ? _records[player] : std::vector<std::string>{};
        if (after == before || IsBlank(after) || IsBonusRefresh(before, after)) {
            continue;  // unchanged, emptied for a new match, or the bonus line brought up to date
        }
        // The bank must be by this very player. One player's bank does not excuse a change in
        // another's record.
        if (!_bankMade || _bankMade->first != static_cast<int>(player)) {
            Fault(std::string("the record of player ") + std::to_string(player) + " changed in " +
                  when + " with no bank of theirs: " + Joined(before) + " became " + Joined(after));
            continue;
        }
        // A bank writes its own key, the bonus line, and raises an earlier five of a kind.
        for (std::size_t line = 0; line < after.size() && line < before.size(); ++line) {
            std::string_view key = KeyOf(after[line]);
            // The banked key may take any value here; whether the score is right for the dice is
            // not checked.
            if (after[line] == before[line] || key == _bankMade->second) {
                continue;
            }
            const bool bonusUpdate = key == "bonus" && ScoreOf(after[line]) == BonusOf(after);
            // A raise must be by exactly 100: from 50 to 150 passes, from 50 to 200 is a fault.
            const bool quinboRaised =
                key == "quinbo" &&
                ScoreTextValue(ScoreOf(after[line])) == ScoreTextValue(ScoreOf(before[line])) + 100;
            if (!bonusUpdate && !quinboRaised) {
                Fault("a bank of \"" + _bankMade->second + "\" changed \"" + before[line] +
                      "\" to \"" + after[line] + "\"");
            }
        }
    }
    // The new records become the base even after a fault, so one bad change is reported once and
    // not again each frame.
    _records = std::move(now);
    _bankMade.reset();
}

// Looks at the state as it stands after a frame and compares it with no earlier one, apart from
// the snapshot used for the totals.
void GameInvariants::CheckMatch(const MatchView& match) {
    if (match.GetTurnCount() < 1 || match.GetTurnCount() > LastRound) {
        Fault("the round counter is " + std::to_string(match.GetTurnCount()));
    }
    if (match.GetThrowCount() > MaxThrows || match.GetThrowCount() < 0) {
        Fault("the throw count is " + std::to_string(match.GetThrowCount()));
    }
    // The five-of-a-kind freeze leaves the buttons as they were set before it, and a throw may
    // start in it: Roll then looks pressable over rolling dice, and a press does nothing. So the
    // buttons are held to the rules outside the celebration only; the throws themselves always.
    const bool celebrating = match.AreDiceTapsIgnored();
    if (!celebrating && match.IsRollPressable() && !RulesAllowRoll(match)) {
        Fault("Roll is pressable although the rules allow no throw: " + DiceState(match));
    }
    if (!celebrating && match.IsBankPressable() && !RulesAllowBank(match)) {
        Fault("Bank is pressable although the rules allow no bank (selected \"" +
              match.GetSelectedKey() + "\")");
    }

    std::vector<int> totals = match.GetTotals();
    for (std::size_t player = 0; player < totals.size(); ++player) {
        std::vector<std::string> record;
        // A player beyond the snapshot is left with an empty record, so their total has to be 0.
        if (player < _records.size()) {
            for (const std::string& line : _records[player]) {
                record.push_back(std::string(ScoreOf(line)));
            }
        }
        // The total shown is kept apart from the record, so the two can drift; this adds the
        // record up anew each frame.
        if (totals[player] != RecordTotal(record)) {
            Fault("player " + std::to_string(player) + " has a total of " +
                  std::to_string(totals[player]) + " and a record worth " +
                  std::to_string(RecordTotal(record)));
        }
    }

    std::array<DieView, 5> dice = match.GetDice();
    for (std::size_t i = 0; i < dice.size(); ++i) {
        const DieView& die = dice[i];
        // The bounds hold for dice lying or rolling on the board. Stands and the way to them are
        // not bound by these limits.
        if (die.onStand || die.travelling) {
            continue;
        }
        const Vec3& at = die.position;
        // Written as "not inside" and not as "outside", so that a position that is not a number,
        // for which each comparison is false, is a fault too.
        if (!(at.x >= BoardLeft && at.x <= BoardRight && at.z >= BoardFront && at.z <= BoardBack &&
              at.y > BoardTop)) {
            Fault("die " + std::to_string(i) + " is off the board at " + std::to_string(at.x) +
                  ", " + std::to_string(at.y) + ", " + std::to_string(at.z));
        }
    }
}

void GameInvariants::CheckPause() {
    // While any panel is open, a stopped clock or a lowered volume is allowed, so nothing is
    // checked.
    if (OpenPanels(_runner) > 0) {
        return;
    }
    // Counts the frames on which the checks below really ran, so a run that sat in a panel
    // throughout can be told from one that passed.
    ++_unpausedFrames;
    const float scale = _runner.GetFrameClock().GetTimeScale();
    const float volume = _runner.GetMixer().GetMasterVolume();
    // Compared exactly, as the scale must be back at 1 itself. The volume gets a small tolerance
    // instead.
    if (scale != 1.0f) {
        Fault("no panel is open and the time scale is " + std::to_string(scale));
    }
    if (std::fabs(volume - _baseVolume) > VolumeTolerance) {
        Fault("no panel is open and the master volume is " + std::to_string(volume) +
              " instead of " + std::to_string(_baseVolume));
    }
}
