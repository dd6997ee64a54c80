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
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the table is read (or, the first time in this browser,
    // made on one core) here, at the first question, and kept in the page's stored folder.
    _threads = 1;
    RunWorker();
#else
    _worker = std::thread([this] { RunWorker(); });
#endif
}

void BackgroundBestPlay::RunWorker() {
    auto table = std::make_unique<StrategyTable>();
    Origin origin = Origin::Loaded;
    if (!LoadStrategyTable(_cacheFile, *table)) {
        std::error_code error;
        if (std::filesystem::exists(_cacheFile, error)) {
            hostlog::Line("best play", "the table in " + _cacheFile.string() +
                                           " is damaged or of another version; made again");
        }
        if (!table->Compute(_threads, &_stop)) {
            return;
        }
        SaveStrategyTable(_cacheFile, *table);
        origin = Origin::Computed;
    }
    _pending = std::move(table);
    _pendingOrigin = origin;
    _done.store(true, std::memory_order_release);
}

bool BackgroundBestPlay::WaitUntilReady() {
    StartWorker();
    if (_worker.joinable()) {
        _worker.join();
    }
    return IsReady();
}

bool BackgroundBestPlay::IsReady() {
    if (_table == nullptr && !_started) {
        StartWorker();
        if (_firstQuestionWaits && _worker.joinable()) {
            _worker.join();
        }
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
