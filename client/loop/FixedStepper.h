#pragma once

namespace client {

// Turns real elapsed time into fixed simulation steps: the simulation advances in whole steps
// whatever the display's rate, and the remainder carries to the next frame. After a stall it runs at
// most maxSteps at once and drops the rest, so the game slows down rather than spiralling.
class FixedStepper {
public:
    FixedStepper(double step, int maxSteps) : step(step), maxSteps(maxSteps) {}

    // The number of steps due after `elapsed` more seconds.
    int Advance(double elapsed);
    double Leftover() const { return accumulated; }
    double Step() const { return step; }

private:
    double step;
    int maxSteps;
    double accumulated = 0.0;
};

}  // namespace client
