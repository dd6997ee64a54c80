// BackgroundBestPlay: the best-play source of the desktop game. Its table is read from the cache
// file or, when that is missing, damaged or of another version, computed on a thread of its own
// and written there; the game's frame never waits for either. The worker starts when the game
// first asks, so that a run that never reaches a match neither computes nor writes anything.
//
// The browser build has no threads: there the worker's body (RunWorker) runs at the first
// question, so the first visit's first match makes the table once on one core, and later visits
// read it from the page's stored folder. Shipping the table among the page's assets (the bytes of
// this cache file, checked by FromBytes) would take that wait away.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "platform/BestPlaySource.h"

class StrategyTable;

class BackgroundBestPlay final : public BestPlaySource {
public:
    // How the table came to be there.
    enum class Origin { None, Loaded, Computed };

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
    // Starts the worker when it has not started, and waits for it; true when the table is there.
    bool WaitUntilReady();
    // Loaded or computed, once ready; None before.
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
    void StartWorker();
    void TakeTable();

    std::function<std::filesystem::path()> _cacheFileOf;
    std::filesystem::path _cacheFile;
    int _threads = 1;
    bool _firstQuestionWaits = false;
    bool _started = false;

    std::atomic<bool> _stop{false};
    std::atomic<bool> _done{false};
    std::thread _worker;
    // Written by the worker until _done, then the game thread's.
    std::unique_ptr<StrategyTable> _pending;
    Origin _pendingOrigin = Origin::None;
    std::unique_ptr<StrategyTable> _table;
    Origin _origin = Origin::None;
};
