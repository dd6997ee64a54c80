// Sequence: a timed sequence written as a C++20 coroutine.
//
// A sequence suspends itself with `co_await NextFrame{}` or `co_await WaitSeconds{s}` and is
// resumed by the scene host. It does nothing until a behaviour starts it
// (Behaviour::StartSequence), which runs it at once up to its first wait.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

// What a suspended sequence waits for; read by the host after each resume.
struct SequenceWait {
    enum class Kind { NextFrame, Seconds };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // The game throws nothing; an escaped exception is a programming error.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool IsEmpty() const { return !_handle; }
    // True once the body has run to its end (or when there is no body).
    bool IsDone() const { return !_handle || _handle.done(); }
    // Runs the body up to its next wait or its end; only the scene host calls this.
    void Resume() { _handle.resume(); }
    // What the body waits for since it last suspended.
    const SequenceWait& GetWait() const { return _handle.promise().wait; }

private:
    explicit Sequence(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept {
        handle.promise().wait = {SequenceWait::Kind::NextFrame, 0.0};
    }
    void await_resume() const noexcept {}
};

// Waits for a number of seconds of scaled game time (frozen while the time scale is 0).
// A wait always lasts at least until the next frame.
struct WaitSeconds {
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept {
        handle.promise().wait = {SequenceWait::Kind::Seconds, seconds};
    }
    void await_resume() const noexcept {}
};

// Identifies a started sequence so that it can be stopped; empty until one is started.
struct SequenceHandle {
    unsigned long long id = 0;

    bool IsEmpty() const { return id == 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};
