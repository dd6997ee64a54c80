// The timed sequences' clock rules: a wait always lasts into a later frame, and a wait for
// seconds counts scaled game time, so it stands still while the time scale is 0.
#include "host/scene/SequenceScheduler.h"

#include <algorithm>

#include "platform/Clock.h"

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

// The first step runs before this returns, so a sequence without a wait is already finished and
// freed by then. The handle returned for it reports as not running.
SequenceHandle SequenceScheduler::Start(const Behaviour& owner, Sequence sequence,
                                        const Clock& clock) {
    if (sequence.IsEmpty()) {
        return {};
    }
    auto running = std::make_unique<Running>();
    running->handle = {++_lastId};
    running->owner = &owner;
    running->sequence = std::move(sequence);
    // Each record has its own allocation, so this reference holds even if the first step starts
    // further sequences and the list grows.
    Running& started = *running;
    _running.push_back(std::move(running));
    ResumeOne(started, clock);
    // Copied before DropEnded, which may free the record.
    SequenceHandle handle = started.handle;
    DropEnded();
    return handle;
}

// The depth is a count rather than a flag because a sequence may start another while it runs;
// records are freed only after the outermost step has returned.
void SequenceScheduler::ResumeOne(Running& running, const Clock& clock) {
    ++_resumeDepth;
    ++_stepCount;
    running.sequence.Resume();
    --_resumeDepth;
    if (!running.sequence.IsDone()) {
        NoteWait(running, clock);
    }
}

// A two-second wait noted at time 5.0 wakes at 7.0. Any other wait gets 5.0 itself, so only the
// frame number holds it back. Waits count from the actual resume, so lateness is not made up.
void SequenceScheduler::NoteWait(Running& running, const Clock& clock) {
    const SequenceWait& wait = running.sequence.GetWait();
    running.suspendedInFrame = clock.GetFrameCount();
    running.wakeAt =
        wait.kind == SequenceWait::Kind::Seconds ? clock.GetTime() + wait.seconds : clock.GetTime();
}

// A sequence may stop itself: it is only marked here and freed once no step is running.
void SequenceScheduler::Stop(SequenceHandle handle) {
    if (handle.IsEmpty()) {
        return;
    }
    for (auto& running : _running) {
        if (running->handle == handle) {
            running->stopped = true;
        }
    }
    DropEnded();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(_running.begin(), _running.end(), [&](const auto& running) {
        return running->handle == handle && !running->stopped && !running->sequence.IsDone();
    });
}

// While a step runs nothing is erased, so the list can only grow and the indices below the saved
// count stay valid.
void SequenceScheduler::ResumeDue(const Clock& clock) {
    // Sequences started while this pass runs wait for a later frame anyway.
    std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& running = *_running[i];
        if (running.stopped || running.sequence.IsDone()) {
            continue;
        }
        bool laterFrame = clock.GetFrameCount() > running.suspendedInFrame;
        if (laterFrame && clock.GetTime() >= running.wakeAt) {
            ResumeOne(running, clock);
        }
    }
    DropEnded();
}

// Matches by the owner's address, so it must be called before that address can be reused.
void SequenceScheduler::StopOwnedBy(const Behaviour& owner) {
    for (auto& running : _running) {
        if (running->owner == &owner) {
            running->stopped = true;
        }
    }
    DropEnded();
}

void SequenceScheduler::StopAll() {
    for (auto& running : _running) {
        running->stopped = true;
    }
    DropEnded();
}

std::size_t SequenceScheduler::GetRunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        _running.begin(), _running.end(),
        [](const auto& running) { return !running->stopped && !running->sequence.IsDone(); }));
}

// The result may already lie in the past; callers compare it with the present time or clamp it.
std::optional<double> SequenceScheduler::GetEarliestWakeTime() const {
    std::optional<double> earliest;
    for (const auto& running : _running) {
        if (!running->stopped && !running->sequence.IsDone() &&
            (!earliest || running->wakeAt < *earliest)) {
            earliest = running->wakeAt;
        }
    }
    return earliest;
}

void SequenceScheduler::DropEnded() {
    if (_resumeDepth > 0) {
        return;
    }
    std::erase_if(_running, [](const auto& running) {
        return running->stopped || running->sequence.IsDone();
    });
}
