// The best-play engine's answers for the command line.
#include "app/loop/BestPlayAnswers.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/observers/JsonReader.h"
#include "app/observers/JsonWriter.h"
#include "host/store/StoreLocation.h"
#include "host/strategy/StrategyFile.h"
#include "rules/BestPlay.h"
#include "rules/Scoring.h"
#include "rules/StrategyTable.h"

namespace {

// A computed table with the seconds and thread count its making took, which ExpectedScoreText and
// WriteBestPlayTable print beside their results.
struct TimedTable {
    StrategyTable table;
    double seconds = 0.0;
    int threads = 1;
};

// hardware_concurrency may return 0 when the count is unknown, so the maximum with 1 keeps at
// least one thread. The steady clock is used because a change of the wall clock during the
// computation cannot bend the measured time.
TimedTable ComputeTable() {
    TimedTable timed;
    timed.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto start = std::chrono::steady_clock::now();
    timed.table.Compute(timed.threads);
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return timed;
}

// The game's own cache of the table when it holds a good one, read in milliseconds; else the
// table made here.
StrategyTable TableForAdvice() {
    StrategyTable table;
    // A failed load is not an error here: the table is computed instead, which costs seconds but
    // gives an answer. This function does not save what it computes.
    if (LoadStrategyTable(StrategyCachePath(), table)) {
        return table;
    }
    return std::move(ComputeTable().table);
}

// Holds every category key with an empty text. AdviseOn starts from it, so a category that the
// position leaves out stays empty and ReadPosition only has to replace the entries it finds.
ScoreRecord EmptyRecord() {
    ScoreRecord record;
    for (std::string_view key : scoring::CategoryKeys) {
        record.Add(std::string(key), "");
    }
    return record;
}

bool IsCategoryKey(std::string_view key) {
    return std::find(scoring::CategoryKeys.begin(), scoring::CategoryKeys.end(), key) !=
           scoring::CategoryKeys.end();
}

// Reads the position into its parts.
Outcome ReadPosition(const JsonValue& position, ScoreRecord& record, scoring::Faces& faces,
                     int& throwsLeft) {
    if (position.GetKind() != JsonValue::Kind::Object) {
        return Fault::BadRequest("the position must be a JSON object");
    }
    // Unknown names are refused before any value is read, so a misspelt "throwLeft" is reported by
    // its own name rather than as a bad "throwsLeft".
    for (const auto& [name, value] : position.AsObject()) {
        if (name != "record" && name != "faces" && name != "throwsLeft") {
            return Fault::BadRequest("unknown member \"" + name + "\" (record, faces, throwsLeft)");
        }
    }
    const JsonValue& entries = position["record"];
    // A null record is accepted and leaves the caller's empty record as it was: the start of a
    // game.
    if (!entries.IsNull()) {
        if (entries.GetKind() != JsonValue::Kind::Object) {
            return Fault::BadRequest(
                "\"record\" must be an object of category keys and score texts");
        }
        for (const auto& [key, score] : entries.AsObject()) {
            if (!IsCategoryKey(key)) {
                return Fault::BadRequest("\"record\" has no category \"" + key + "\"");
            }
            if (score.GetKind() != JsonValue::Kind::String) {
                return Fault::BadRequest("the score of \"" + key +
                                         "\" must be a text, such as \"12\"");
            }
            // Only the key and the kind of the value are checked here. Whether the scores can
            // occur together is settled later, by IsKnown in AdviseOn, which needs the table.
            record.Replace(key, score.AsString());
        }
    }
    const JsonValue& thrown = position["faces"];
    // Unlike the record, the faces have no default. The size test also keeps the index of the loop
    // below inside the array.
    if (thrown.GetKind() != JsonValue::Kind::Array || thrown.Size() != faces.size()) {
        return Fault::BadRequest("\"faces\" must be an array of five faces");
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const JsonValue& face = thrown[i];
        // The order of the tests matters: the kind comes first, then the range, so that only a
        // number from 1 to 6 is converted. A fraction such as 2.5 passes the range but differs
        // from its whole-number form, and is refused.
        if (face.GetKind() != JsonValue::Kind::Number || face.AsNumber() < 1 ||
            face.AsNumber() > 6 || face.AsNumber() != static_cast<double>(face.AsInt())) {
            return Fault::BadRequest("each face must be a whole number from 1 to 6");
        }
        faces[i] = static_cast<int>(face.AsInt());
    }
    const JsonValue& left = position["throwsLeft"];
    // The same test as for a face, with 0 to 2 as the range: 0 is accepted, 1.5 and 3 are refused.
    if (left.GetKind() != JsonValue::Kind::Number || left.AsNumber() < 0 || left.AsNumber() > 2 ||
        left.AsNumber() != static_cast<double>(left.AsInt())) {
        return Fault::BadRequest("\"throwsLeft\" must be 0, 1 or 2");
    }
    throwsLeft = static_cast<int>(left.AsInt());
    return Outcome::Success();
}

}  // namespace

std::string ExpectedScoreText() {
    // Computes the table even when a cached one exists, since the time of making it is part of the
    // printed text.
    TimedTable timed = ComputeTable();
    const BestPlay play(timed.table, EmptyRecord());
    char line[160];
    std::snprintf(line, sizeof line, "%.10f\ntable: %.2f s on %d threads\n",
                  play.ExpectedFinalTotal(), timed.seconds, timed.threads);
    return line;
}

Result<std::string> WriteBestPlayTable(const std::filesystem::path& file) {
    // A folder that is not there is found out before the seconds of making the table.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // With an error code, is_directory returns false for a folder it cannot query instead of
    // throwing, so that case ends in the same fault. A bare file name has no parent path and is
    // checked against the current folder.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return Fault{"cannot write the best-play table to " + file.string()};
    }
    const TimedTable timed = ComputeTable();
    if (!SaveStrategyTable(file, timed.table)) {
        return Fault{"cannot write the best-play table to " + file.string()};
    }
    // The table is already written at this point, so a size that cannot be read is printed as 0
    // bytes and does not turn the success into a fault.
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    char line[200];
    std::snprintf(line, sizeof line, "%s: %ju bytes; table: %.2f s on %d threads\n",
                  file.string().c_str(), error ? std::uintmax_t{0} : bytes, timed.seconds,
                  timed.threads);
    return std::string(line);
}

// The checks run from cheap to dear: the JSON, then its parts, and only then the table, which may
// take seconds to make. The last check, on the record, needs that table.
Result<std::string> AdviseOn(std::string_view positionJson) {
    const Result<JsonValue> position = JsonValue::Parse(positionJson);
    if (!position.IsOk()) {
        return Fault::BadRequest("--advise needs a position as JSON: " +
                                 position.GetFault().message);
    }
    ScoreRecord record = EmptyRecord();
    scoring::Faces faces{};
    int throwsLeft = 0;
    if (Outcome read = ReadPosition(position.Value(), record, faces, throwsLeft); !read.IsOk()) {
        return Fault::BadRequest("--advise: " + read.GetFault().message);
    }
    const StrategyTable table = TableForAdvice();
    const BestPlay play(table, record);
    if (!play.IsKnown()) {
        return Fault::BadRequest("--advise: no game reaches that record");
    }
    JsonWriter json;
    json.BeginObject();
    json.Key("turnStartTotal");
    json.Double(play.ExpectedFinalTotal());
    json.Key("choices");
    json.BeginArray();
    // Each choice becomes one object, in the order Choices gives them: either "bank" with a
    // category key, or "keep" with "keepFaces", and in both cases "expectedTotal".
    for (const PlayChoice& choice : play.Choices(faces, throwsLeft)) {
        json.BeginObject();
        if (choice.banks) {
            json.Key("bank");
            json.String(choice.key);
        } else {
            json.Key("keep");
            json.BeginArray();
            // Writes the positions of the kept dice, counted from 0, and the second loop writes
            // their faces in the same order. With faces 3, 5, 3, 1, 6 and both threes kept, "keep"
            // is [0, 2] and "keepFaces" is [3, 3]. When no die is kept, both arrays are empty.
            for (std::size_t die = 0; die < choice.keptDice.size(); ++die) {
                if (choice.keptDice[die]) {
                    json.Int(static_cast<std::int64_t>(die));
                }
            }
            json.EndArray();
            json.Key("keepFaces");
            json.BeginArray();
            for (std::size_t die = 0; die < choice.keptDice.size(); ++die) {
                if (choice.keptDice[die]) {
                    json.Int(faces[die]);
                }
            }
            json.EndArray();
        }
        json.Key("expectedTotal");
        json.Double(choice.expectedTotal);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.GetText();
}
