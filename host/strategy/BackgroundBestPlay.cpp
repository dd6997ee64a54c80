// The desktop's best-play source: a worker thread that loads or computes the table, and the
// answers read from it once it has been handed over.
#include "host/strategy/BackgroundBestPlay.h"

#include <string>
#include <system_error>
#include <utility>

#include "host/Log.h"
#include "host/strategy/StrategyFile.h"
#include "rules/BestPlay.h"
#include "rules/ScoreRecord.h"
#include "rules/StrategyTable.h"

namespace {

ScoreRecord RecordOf(std::span<const BestPlaySource::RecordEntry> entries) {
    ScoreRecord record;
    for (const auto& [key, score] : entries) {
        record.Add(key, score);
    }
    return record;
}

}  // namespace

BackgroundBestPlay::BackgroundBestPlay() = default;

BackgroundBestPlay::~BackgroundBestPlay() {
    _stop = true;
    if (_worker.joinable()) {
        _worker.join();
    }
}

void BackgroundBestPlay::Prepare(std::function<std::filesystem::path()> cacheFile, int threads,
                                 bool firstQuestionWaits) {
    _cacheFileOf = std::move(cacheFile);
    _threads = threads;
    _firstQuestionWaits = firstQuestionWaits;
}

void BackgroundBestPlay::StartWorker() {
    if (_started || !_cacheFileOf) {
        return;
    }
    _started = true;
    _cacheFile = _cacheFileOf();
    if (_awaitsShipped) {
        // On the game's thread: some milliseconds to read and check the stored copy.
        _wanted = !LoadCache();
        if (!_wanted) {
            TakeTable();
        }
        return;
    }
#ifdef __EMSCRIPTEN__
    // A browser build that ships no table has no thread to make it on: it is made here, at the
    // first question.
    _threads = 1;
    RunWorker();
#else
    _worker = std::thread([this] { RunWorker(); });
#endif
}

bool BackgroundBestPlay::LoadCache() {
    auto table = std::make_unique<StrategyTable>();
    if (!LoadStrategyTable(_cacheFile, *table)) {
        std::error_code error;
        if (std::filesystem::exists(_cacheFile, error)) {
            hostlog::Line("best play", "the table in " + _cacheFile.string() +
                                           " is damaged or of another version; made again");
        }
        return false;
    }
    Hand(std::move(table), Origin::Loaded);
    return true;
}

void BackgroundBestPlay::RunWorker() {
    if (!LoadCache()) {
        ComputeAndKeep();
    }
}

void BackgroundBestPlay::ComputeAndKeep() {
    auto table = std::make_unique<StrategyTable>();
    if (!table->Compute(_threads, &_stop)) {
        return;
    }
    SaveStrategyTable(_cacheFile, *table);
    Hand(std::move(table), Origin::Computed);
}

void BackgroundBestPlay::Hand(std::unique_ptr<StrategyTable> table, Origin origin) {
    _pending = std::move(table);
    _pendingOrigin = origin;
    _done.store(true, std::memory_order_release);
}

bool BackgroundBestPlay::WantsShipped() {
    StartWorker();
    return _wanted;
}

void BackgroundBestPlay::Deliver(const std::optional<std::filesystem::path>& shipped) {
    std::error_code error;
    if (_wanted && shipped) {
        auto table = std::make_unique<StrategyTable>();
        if (LoadStrategyTable(*shipped, *table)) {
            _wanted = false;
            // Kept as the cache file, which a later visit reads: moved there when the two share
            // a file system, else written as a computed table is.
            std::filesystem::rename(*shipped, _cacheFile, error);
            if (error) {
                SaveStrategyTable(_cacheFile, *table);
            }
            Hand(std::move(table), Origin::Shipped);
            TakeTable();
        } else {
            hostlog::Line("best play", "the shipped table " + shipped->string() +
                                           " is damaged or of another version; made here");
        }
    }
    if (_wanted) {
        _wanted = false;
        _computeDue = true;
    }
    if (shipped) {
        std::filesystem::remove(*shipped, error);
    }
}

bool BackgroundBestPlay::WaitUntilReady() {
    StartWorker();
    WaitForWorker();
    return IsReady();
}

void BackgroundBestPlay::WaitForWorker() {
    if (_worker.joinable()) {
        _worker.join();
    }
    // Nothing shipped can be waited for without returning to the page: the table is made now.
    if (_wanted) {
        _wanted = false;
        _computeDue = true;
    }
}

bool BackgroundBestPlay::IsReady() {
    if (_table == nullptr && !_started) {
        StartWorker();
        if (_firstQuestionWaits) {
            WaitForWorker();
        }
    }
    if (_computeDue) {
        // On the game's thread, as the browser has no other: a few seconds on one core.
        _computeDue = false;
        ComputeAndKeep();
    }
    if (_table == nullptr && _done.load(std::memory_order_acquire)) {
        TakeTable();
    }
    return _table != nullptr;
}

void BackgroundBestPlay::TakeTable() {
    if (_worker.joinable()) {
        _worker.join();
    }
    _table = std::move(_pending);
    _origin = _pendingOrigin;
}

std::optional<double> BackgroundBestPlay::ExpectedFinalTotal(std::span<const RecordEntry> record) {
    if (!IsReady()) {
        return std::nullopt;
    }
    const BestPlay play(*_table, RecordOf(record));
    return play.IsKnown() ? std::optional<double>(play.ExpectedFinalTotal()) : std::nullopt;
}

std::vector<BestPlayChoice> BackgroundBestPlay::Choices(std::span<const RecordEntry> record,
                                                        const std::array<int, 5>& faces,
                                                        int throwsLeft) {
    std::vector<BestPlayChoice> choices;
    if (!IsReady()) {
        return choices;
    }
    const BestPlay play(*_table, RecordOf(record));
    for (const PlayChoice& choice : play.Choices(faces, throwsLeft)) {
        choices.push_back(BestPlayChoice{.banks = choice.banks,
                                         .key = std::string(choice.key),
                                         .keptDice = choice.keptDice,
                                         .expectedTotal = choice.expectedTotal});
    }
    return choices;
}
