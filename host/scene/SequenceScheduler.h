// SequenceScheduler: runs the timed sequences of the behaviours, resuming each when its wait is
// over, in the order in which they were started.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Sequence.h"

class Behaviour;
class Clock;

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Runs the sequence up to its first wait; keeps it when it is not yet done.
    SequenceHandle Start(const Behaviour& owner, Sequence sequence, const Clock& clock);
    void Stop(SequenceHandle handle);
    bool IsRunning(SequenceHandle handle) const;
    // Resumes every sequence started before this frame whose wait is over.
    void ResumeDue(const Clock& clock);
    // Ends the sequences of a behaviour that is going away.
    void StopOwnedBy(const Behaviour& owner);
    void StopAll();
    std::size_t GetRunningCount() const;
    // The scaled time at which the earliest wait is over (a wait for the next frame is over at
    // once); empty when no sequence waits.
    std::optional<double> GetEarliestWakeTime() const;
    // How many times a sequence has run a step, its first one included: a rise means that
    // sequences have changed the game since it was last read.
    unsigned long long GetStepCount() const { return _stepCount; }

private:
    struct Running {
        SequenceHandle handle;
        const Behaviour* owner;
        Sequence sequence;
        long long suspendedInFrame = 0;
        double wakeAt = 0.0;
        bool stopped = false;
    };

    // Resumes one sequence and notes what it waits for next.
    void ResumeOne(Running& running, const Clock& clock);
    static void NoteWait(Running& running, const Clock& clock);
    // Frees the frames of stopped and finished sequences, unless a sequence is running now: a
    // coroutine frame may not be destroyed from inside itself.
    void DropEnded();

    std::vector<std::unique_ptr<Running>> _running;
    unsigned long long _lastId = 0;
    unsigned long long _stepCount = 0;
    int _resumeDepth = 0;
};
