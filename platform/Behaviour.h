// Behaviour: game logic attached to a scene object; the host calls its hooks.
#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"

class Overlay;

class Behaviour : public Component {
public:
    // Once, when the object is created (before any OnBegin of a loaded scene).
    virtual void OnCreate() {}
    // Once, before the object's first frame.
    virtual void OnBegin() {}
    // Every frame while the object is active and the behaviour enabled.
    virtual void OnFrame() {}
    // When the user taps the object's collider.
    virtual void OnTap() {}
    // In every physics step while another collider stays inside this object's trigger.
    virtual void OnContactStay(SceneObject& /*other*/) {}
    // When another collider leaves this object's trigger.
    virtual void OnContactExit(SceneObject& /*other*/) {}
    // On every pass of the immediate-mode overlay.
    virtual void OnOverlay(Overlay& /*overlay*/) {}

    SceneHost& GetHost() const { return GetObject().GetHost(); }

    // Runs a timed sequence owned by this behaviour (see SceneHost::StartSequence).
    SequenceHandle StartSequence(Sequence sequence) {
        return GetHost().StartSequence(*this, std::move(sequence));
    }
    void StopSequence(SequenceHandle handle) { GetHost().StopSequence(handle); }

    // Calls a member of this behaviour once, after that many seconds of scaled game time.
    template <class T>
    SequenceHandle Invoke(void (T::*method)(), double seconds) {
        return StartSequence(CallAfter(static_cast<T&>(*this), method, seconds));
    }

protected:
    // The component of that type on the scene object of that name, or null.
    template <class T>
    T* FindComponentOnObjectNamed(std::string_view name) const {
        SceneObject* object = GetHost().FindObject(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

private:
    template <class T>
    static Sequence CallAfter(T& target, void (T::*method)(), double seconds) {
        co_await WaitSeconds{seconds};
        (target.*method)();
    }
};
