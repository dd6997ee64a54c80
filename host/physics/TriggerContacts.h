// TriggerContacts: the objects touching one trigger in this physics step and in the last, and the
// OnContactStay / OnContactExit calls that report them to the trigger's behaviours.
#pragma once

#include <vector>

class SceneObject;

class TriggerContacts {
public:
    TriggerContacts();

    // Starts a step: this step's touches become the last step's.
    void BeginStep();
    // Records an object touching the trigger in this step (once, however many boxes touch).
    void Add(SceneObject& other);
    // OnContactStay for each object touching now, then OnContactExit for each that touched in the
    // last step only, on the enabled behaviours of owner while it stays active.
    void Report(SceneObject& owner);
    // Drops an object that leaves the world; true when it touched in the latest step.
    bool Forget(const SceneObject& other);
    // Forgets everything without a call, for a trigger that leaves the world itself.
    void Clear();

    static void ReportExit(SceneObject& owner, SceneObject& other);

private:
    std::vector<SceneObject*> _now;
    std::vector<SceneObject*> _before;
};
