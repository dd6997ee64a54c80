// The dump's layout: absent things are null rather than missing, so that a reader can tell "not
// there" from a misspelt member.
#include "app/observers/StateDump.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>

#include "app/observers/BankLog.h"
#include "app/observers/JsonWriter.h"
#include "app/observers/MatchView.h"
#include "app/observers/SceneStates.h"
#include "host/scene/SceneRunner.h"
#include "platform/PreferenceKeys.h"
#include "platform/Store.h"

namespace {

// Written as a bare array in the order x, y, z. A component that is not finite comes out as null,
// by the rule of JsonWriter::Double.
void WriteVec3(JsonWriter& json, Vec3 value) {
    json.BeginArray();
    json.Double(value.x);
    json.Double(value.y);
    json.Double(value.z);
    json.EndArray();
}

void WriteFaces(JsonWriter& json, const std::array<int, 5>& faces) {
    json.BeginArray();
    for (int face : faces) {
        json.Int(face);
    }
    json.EndArray();
}

// The host logs a scene's build index as text.
void WriteSceneIndex(JsonWriter& json, std::string_view text) {
    int index = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The number counts only if the whole text was used. "3" is written as 3; "3a" stops at the
    // letter and stays the string "3a". Empty text and a value too large for an int report an
    // error and are also written as text, so nothing logged is lost.
    if (fault == std::errc() && end == text.data() + text.size()) {
        json.Int(index);
    } else {
        json.String(text);
    }
}

// Having no default case lets a compiler that warns about unhandled enumerators point here when a
// kind is added. The return after the switch covers a value that matches none of them.
const char* KindName(HostEvent::Kind kind) {
    switch (kind) {
        case HostEvent::Kind::Sound:
            return "sound";
        case HostEvent::Kind::Vibration:
            return "vibration";
        case HostEvent::Kind::Link:
            return "link";
        case HostEvent::Kind::SceneLoad:
            return "sceneLoad";
        case HostEvent::Kind::Quit:
            return "quit";
    }
    return "unknown";
}

// Writes two members, the dice and the stands, into the object the caller has open. The array
// positions are the only numbering of the dice, so their order must be kept.
void WriteDice(JsonWriter& json, const MatchView& match) {
    json.Key("dice");
    json.BeginArray();
    for (const DieView& die : match.GetDice()) {
        json.BeginObject();
        json.Key("value");
        json.Int(die.value);
        json.Key("stopped");
        json.Bool(die.stopped);
        json.Key("onStand");
        json.Bool(die.onStand);
        json.Key("standNumber");
        // A die without a stand shows 99 here, not null.
        json.Int(die.standNumber);
        json.Key("travelling");
        json.Bool(die.travelling);
        json.Key("position");
        WriteVec3(json, die.position);
        json.EndObject();
    }
    json.EndArray();
    json.Key("stands");
    json.BeginArray();
    for (const StandView& stand : match.GetStands()) {
        json.BeginObject();
        json.Key("taken");
        json.Bool(stand.taken);
        json.Key("lightActive");
        json.Bool(stand.lightActive);
        json.EndObject();
    }
    json.EndArray();
}

void WriteWall(JsonWriter& json, const MatchView& match) {
    json.Key("wallIcons");
    json.BeginArray();
    for (const WallIconView& icon : match.GetWallIcons()) {
        json.BeginObject();
        json.Key("key");
        json.String(icon.key);
        json.Key("sprite");
        // Holds the colour word worked out by MatchView, or the sprite's own name when it is none
        // of the three. It is empty for an icon without an image.
        json.String(icon.look);
        json.Key("label");
        json.String(icon.label);
        json.EndObject();
    }
    json.EndArray();
}

// Null in a scene without the hint.
void WriteHint(JsonWriter& json, const MatchView& match) {
    json.Key("hint");
    const std::optional<HintView> hint = match.GetHint();
    if (!hint) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("keepMarks");
    json.BeginArray();
    for (bool marked : hint->keepMarks) {
        json.Bool(marked);
    }
    json.EndArray();
    json.Key("bankGlow");
    json.Bool(hint->bankGlow);
    json.Key("total");
    // A null total inside a hint object means that the hint exists but shows no total. That
    // differs from a null hint, where the scene has none.
    if (hint->total) {
        json.String(*hint->total);
    } else {
        json.Null();
    }
    json.EndObject();
}

// The labels are the text on the screen and the totals are numbers from the players' logic, so a
// label that lags behind its score can be seen by comparing them.
void WriteLabels(JsonWriter& json, const MatchView& match) {
    json.Key("playerLabels");
    json.BeginArray();
    for (const std::string& label : match.GetPlayerLabels()) {
        json.String(label);
    }
    json.EndArray();
    json.Key("rollLabel");
    json.String(match.GetRollLabel());
    json.Key("totals");
    json.BeginArray();
    for (int total : match.GetTotals()) {
        json.Int(total);
    }
    json.EndArray();
}

}  // namespace

StateDump::StateDump(SceneRunner& runner, const Store& store, const BankLog& banks)
    : _runner(runner), _store(store), _banks(banks) {}

// The calls share one writer and add their members to the one open object, so their order is the
// order in the dump. Each must leave every key with exactly one value and every bracket it opened
// closed, or the parts after it are malformed. The text is returned as a copy because the writer
// ends with this call.
std::string StateDump::ToJson() const {
    JsonWriter json;
    json.BeginObject();
    WriteClock(json);
    WriteBestPlay(json);
    WritePreferences(json);
    WriteRecords(json);
    WriteGivenAway(json);
    WriteMatch(json);
    WriteMenuState(json, _runner);
    WriteWinState(json, _runner);
    WriteEvents(json);
    WriteBanks(json);
    json.EndObject();
    return json.GetText();
}

Outcome StateDump::WriteTo(const std::filesystem::path& file) const {
    // Binary mode keeps the line breaks as the writer made them on every platform, so dumps
    // compare byte for byte. An existing file is emptied first.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return Fault{std::string("cannot write ") + JsonWriter::Quote(file.string()) + ": " +
                     std::strerror(errno)};
    }
    out << ToJson();
    // Closing before the test matters: the stream buffers its output, so a full disk may show up
    // only when the rest is flushed. Left to the destructor, that failure would go unreported and
    // the call would return success.
    out.close();
    if (!out) {
        return Fault{"cannot write " + JsonWriter::Quote(file.string())};
    }
    return Outcome::Success();
}

// Adds several members straight to the outermost object, with no object of their own. Scaled and
// unscaled time stand beside the time scale, so a reader can tell slowed or paused game time from
// a stalled host.
void StateDump::WriteClock(JsonWriter& json) const {
    const Clock& clock = _runner.GetFrameClock();
    json.Key("scene");
    json.Int(_runner.GetActiveSceneIndex());
    json.Key("frame");
    json.Int(clock.GetFrameCount());
    json.Key("time");
    json.Double(clock.GetTime());
    json.Key("unscaledTime");
    json.Double(clock.GetUnscaledTime());
    json.Key("timeScale");
    json.Double(clock.GetTimeScale());
    json.Key("masterVolume");
    json.Double(_runner.GetMixer().GetMasterVolume());
    json.Key("requestedLoads");
    json.BeginArray();
    for (int scene : _runner.GetRequestedLoads()) {
        json.Int(scene);
    }
    json.EndArray();
}

void StateDump::WriteBestPlay(JsonWriter& json) const {
    json.Key("bestPlayTable");
    // The key is already written, so each case must write exactly one value. A new origin needs
    // its own case here, or the key would be left without a value and the document would be
    // broken.
    switch (_runner.GetBackgroundBestPlay().GetOrigin()) {
        case BackgroundBestPlay::Origin::None:
            json.Null();
            break;
        case BackgroundBestPlay::Origin::Loaded:
            json.String("loaded");
            break;
        case BackgroundBestPlay::Origin::Computed:
            json.String("computed");
            break;
        case BackgroundBestPlay::Origin::Shipped:
            json.String("shipped");
            break;
    }
}

void StateDump::WritePreferences(JsonWriter& json) const {
    json.Key("preferences");
    json.BeginObject();
    // The list of known preferences drives the loop, not the store's contents, so a preference
    // that was never set still appears, as null.
    for (const Preference& preference : AllPreferences) {
        json.Key(preference.key);
        // Asked before reading, so that an unset preference is not reported as whatever the getter
        // returns for a missing key.
        if (!_store.HasKey(preference.key)) {
            json.Null();
        } else if (preference.kind == PreferenceKind::Integer) {
            json.Int(_store.GetInt(preference.key));
        } else {
            json.String(_store.GetString(preference.key));
        }
    }
    json.EndObject();
}

// Null can appear at two levels: for the whole member when there is no records keeper, and for a
// single slot that holds no record.
void StateDump::WriteRecords(JsonWriter& json) const {
    json.Key("records");
    const DataManager::ScoresData* records = MatchView::FindRecords(_runner);
    if (records == nullptr) {
        json.Null();
        return;
    }
    json.BeginArray();
    for (const std::optional<ScoreRecord>& record : *records) {
        if (!record) {
            // The empty slot is written and not skipped, so that the array position stays the slot
            // number: with slot 1 empty, slot 2's record is still the third element.
            json.Null();
            continue;
        }
        json.BeginObject();
        for (const auto& [key, score] : *record) {
            json.Key(key);
            // Scores are kept as text in the record and are written as strings, unlike the numeric
            // totals of the match.
            json.String(score);
        }
        json.EndObject();
    }
    json.EndArray();
}

void StateDump::WriteGivenAway(JsonWriter& json) const {
    json.Key("givenAway");
    const DataManager* records = MatchView::FindDataManager(_runner);
    if (records == nullptr) {
        json.Null();
        return;
    }
    json.BeginArray();
    // Runs over every possible seat and not just those in the match, so the array has the same
    // length in every dump that has a records keeper.
    for (int player = 0; player < DataManager::MaxPlayers; ++player) {
        // The test asks whether a value is present, not whether it differs from zero: a stored 0
        // is written as 0, and null means that there is no figure for that player.
        if (const std::optional<double> points = records->GetGivenAway(player)) {
            json.Double(*points);
        } else {
            json.Null();
        }
    }
    json.EndArray();
}

void StateDump::WriteMatch(JsonWriter& json) const {
    json.Key("match");
    // Looked up anew for each dump because the view points into the scene's objects. It is empty
    // before the controller's first frame as well as in other scenes, and the member is then null.
    std::optional<MatchView> match = MatchView::Find(_runner);
    if (!match) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("nbPlayers");
    json.Int(match->GetNbPlayers());
    json.Key("activePlayer");
    json.Int(match->GetActivePlayer());
    json.Key("turnCount");
    json.Int(match->GetTurnCount());
    // The throw number last shown and the number of throws counted by the dice logic are written
    // side by side, so a reader can see when the two differ.
    json.Key("rollCount");
    json.Int(match->GetAnnouncedRollCount());
    json.Key("throwCount");
    json.Int(match->GetThrowCount());
    json.Key("throwInProgress");
    json.Bool(match->IsThrowInProgress());
    json.Key("selectedKey");
    json.String(match->GetSelectedKey());
    json.Key("rollPressable");
    json.Bool(match->IsRollPressable());
    json.Key("bankPressable");
    json.Bool(match->IsBankPressable());
    // These helpers add their members to the match object opened above, so they must run before it
    // is closed.
    WriteDice(json, *match);
    WriteWall(json, *match);
    WriteLabels(json, *match);
    WriteHint(json, *match);
    json.EndObject();
}

void StateDump::WriteEvents(JsonWriter& json) const {
    // Written ahead of the list so that a reader knows whether the events below are all there
    // were.
    json.Key("eventsDropped");
    json.Int(_runner.GetEvents().GetDroppedCount());
    json.Key("events");
    json.BeginArray();
    for (const HostEvent& event : _runner.GetEvents().GetEvents()) {
        json.BeginObject();
        json.Key("kind");
        json.String(KindName(event.kind));
        json.Key("frame");
        json.Int(event.frame);
        json.Key("time");
        json.Double(event.time);
        // The kind, frame and time are common to all events; the members added here depend on the
        // kind. The same subject field becomes the file, the url or the scene, so a reader must
        // look at the kind first.
        switch (event.kind) {
            case HostEvent::Kind::Sound:
                json.Key("file");
                json.String(event.subject);
                json.Key("left");
                json.Double(event.leftVolume);
                json.Key("right");
                json.Double(event.rightVolume);
                break;
            case HostEvent::Kind::Link:
                json.Key("url");
                json.String(event.subject);
                break;
            case HostEvent::Kind::SceneLoad:
                json.Key("scene");
                WriteSceneIndex(json, event.subject);
                break;
            // These two kinds have nothing to add. They are named instead of being left to a
            // default, so that a new kind stands out as unhandled.
            case HostEvent::Kind::Vibration:
            case HostEvent::Kind::Quit:
                break;
        }
        json.EndObject();
    }
    json.EndArray();
}

// Follows the same pattern as the events: first the dropped count, then the list in the log's
// order.
void StateDump::WriteBanks(JsonWriter& json) const {
    json.Key("banksDropped");
    json.Int(_banks.GetDroppedCount());
    json.Key("banks");
    json.BeginArray();
    for (const Bank& bank : _banks.GetBanks()) {
        json.BeginObject();
        json.Key("frame");
        json.Int(bank.frame);
        json.Key("time");
        json.Double(bank.time);
        json.Key("player");
        json.Int(bank.player);
        json.Key("key");
        json.String(bank.key);
        json.Key("faces");
        // The faces stored with the bank are written, not those on the table now, so an entry
        // stays true after later throws.
        WriteFaces(json, bank.faces);
        json.Key("score");
        // The score is text here as in the records, so the two can be compared without conversion.
        json.String(bank.score);
        json.EndObject();
    }
    json.EndArray();
}
