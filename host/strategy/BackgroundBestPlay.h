// BackgroundBestPlay: the best-play source of the desktop game. Its table is read from the cache
// file or, when that is missing, damaged or of another version, computed on a thread of its own
// and written there; the game's frame never waits for either. The worker starts when the game
// first asks, so that a run that never reaches a match neither computes nor writes anything.
//
// The browser build has no threads. There the table is shipped beside the page, made by the
// native build's --write-best-play-table in this cache file's form: the page fetches it after the
// first frame and hands it in (Deliver), where it is checked as the cache file is and kept as
// that file in the page's stored folder, which later visits read. Until it has come the source
// is not ready (the hint shows nothing, a Good or Expert computer seat waits); a damaged file, or
// none, makes the table computed at the next question, on one core, in that frame.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/BestPlaySource.h"

class StrategyTable;

class BackgroundBestPlay final : public BestPlaySource {
public:
    // How the table came to be there.
    enum class Origin { None, Loaded, Computed, Shipped };

    // Idle until Prepare(): never ready.
    BackgroundBestPlay();
    // Asks the worker to stop (within milliseconds) and waits for it.
    ~BackgroundBestPlay() override;
    BackgroundBestPlay(const BackgroundBestPlay&) = delete;
    BackgroundBestPlay& operator=(const BackgroundBestPlay&) = delete;

    // Where the table is kept (asked when the worker starts), how many threads compute it, and
    // whether the first question waits for it (tools and headless runs, whose outcome must not
    // depend on the worker's timing). Until then the source is never ready. Set once, before the
    // first question.
    void Prepare(std::function<std::filesystem::path()> cacheFile, int threads,
                 bool firstQuestionWaits);
    // The table comes shipped (Deliver) rather than computed on a worker when the cache file has
    // none; the cache is read at the first question, without a thread. Set before it.
    void AwaitShipped() { _awaitsShipped = true; }
    // Starts reading the cache when it has not started; true while the shipped table is wanted
    // (the cache had none and nothing has been delivered).
    bool WantsShipped();
    // The shipped table's file, or none when it could not be had. A whole table of this version
    // is kept as the cache file and used; anything else is refused (logged), and the table is
    // computed at the next question instead. The file is removed either way.
    void Deliver(const std::optional<std::filesystem::path>& shipped);
    // Starts the worker when it has not started, and waits for it (a shipped table that has not
    // come is made instead); true when the table is there.
    bool WaitUntilReady();
    // Loaded, computed or shipped, once ready; None before.
    Origin GetOrigin() const { return _origin; }

    // Called on the game's thread only: the worker's table is taken over the first time it is
    // asked once the worker is done.
    bool IsReady() override;
    std::optional<double> ExpectedFinalTotal(std::span<const RecordEntry> record) override;
    std::vector<BestPlayChoice> Choices(std::span<const RecordEntry> record,
                                        const std::array<int, 5>& faces, int throwsLeft) override;

private:
    // On the worker: the table from the file, or computed and written there.
    void RunWorker();
    // The table from the cache file, handed over; false when the file has none.
    bool LoadCache();
    // Computed (stopped early when the source goes), written to the cache file and handed over.
    void ComputeAndKeep();
    // The table ready for the game's thread to take.
    void Hand(std::unique_ptr<StrategyTable> table, Origin origin);
    // Joins the worker; a shipped table still wanted is made instead.
    void WaitForWorker();
    void StartWorker();
    void TakeTable();

    std::function<std::filesystem::path()> _cacheFileOf;
    std::filesystem::path _cacheFile;
    int _threads = 1;
    bool _firstQuestionWaits = false;
    bool _awaitsShipped = false;
    bool _started = false;
    // The shipped table is awaited; the table is to be made at the next question (what was
    // shipped was refused, or nothing came, or the question cannot wait).
    bool _wanted = false;
    bool _computeDue = false;

    std::atomic<bool> _stop{false};
    std::atomic<bool> _done{false};
    std::thread _worker;
    // Written by the worker until _done, then the game thread's.
    std::unique_ptr<StrategyTable> _pending;
    Origin _pendingOrigin = Origin::None;
    std::unique_ptr<StrategyTable> _table;
    Origin _origin = Origin::None;
};
