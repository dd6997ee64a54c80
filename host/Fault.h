// Fault: the one way app/ and host/ report that something could not be done: an Outcome (done, or
// the fault) or a Result<T> (the value, or the fault), both of which the caller must read.
//
// When to use which:
// - A function that can fail and has nothing else to give returns Outcome; one that makes or reads
//   a value returns Result<T>. An object that can fail when it is opened (the window) is made by
//   a function that returns Result<T>, so that no object with a hidden broken state exists. Such
//   functions are marked [[nodiscard]] too, so that the declaration says it.
// - A Fault is one line saying what failed and why, without the program's name. Whoever reports
//   it names the part that speaks (hostlog::Line(part, fault.message)), unless the fault names its
//   own place, as a script's do ("script FILE:LINE: ...").
// - Fault{"..."} could not be carried out; Fault::BadRequest("...") says that what was asked for
//   is wrong (a bad line, a name that reaches nothing, a path that is not ours). Only the
//   executable's edge (app/loop/) turns the kind into an exit status.
// - Not faults: a question's answer (IsOpen, HasKey) stays a bool, something that may simply be
//   absent stays std::optional, and a GL handle's validity stays GlHandle::IsValid. A failure the
//   host absorbs itself (the store falls back to memory, the sound plays silently) is logged where
//   it happens and its callers see none.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

struct Fault {
    enum class Kind {
        // What was asked for is fine; the machine could not carry it out.
        CannotDo,
        // What was asked for is wrong, and asking again will not help.
        BadRequest,
    };

    // A fault of what was asked for.
    static Fault BadRequest(std::string message) { return {std::move(message), Kind::BadRequest}; }

    std::string message;
    Kind kind = Kind::CannotDo;
};

class [[nodiscard]] Outcome {
public:
    static Outcome Success() { return Outcome(); }
    Outcome(Fault fault) : _fault(std::move(fault)) {}

    bool IsOk() const { return !_fault.has_value(); }
    // Only of a failed outcome.
    const Fault& GetFault() const { return _fault.value(); }

private:
    Outcome() = default;

    std::optional<Fault> _fault;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(Fault fault) : _state(std::in_place_index<1>, std::move(fault)) {}

    bool IsOk() const { return _state.index() == 0; }
    // Only of a failed result.
    const Fault& GetFault() const { return std::get<1>(_state); }

    // Only of a successful result.
    T& Value() & { return std::get<0>(_state); }
    const T& Value() const& { return std::get<0>(_state); }
    T&& Value() && { return std::get<0>(std::move(_state)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

private:
    std::variant<T, Fault> _state;
};
