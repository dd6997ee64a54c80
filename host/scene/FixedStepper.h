// FixedStepper: a system that the scene runner advances in fixed steps of scaled time (physics).
#pragma once

class FixedStepper {
public:
    virtual ~FixedStepper() = default;
    virtual void Step(float stepSeconds) = 0;
};
