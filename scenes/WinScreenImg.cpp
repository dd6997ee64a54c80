// The scale follows a triangle wave of game time since start, so the pulse stops with the game
// clock and every frame's scale depends on the time alone.
#include "scenes/WinScreenImg.h"

#include <cmath>

#include "platform/Clock.h"

namespace {

// The triangle wave that rises from 0 at v = 0 to length at v = length and falls back to 0 at
// v = 2 × length, for v ≥ 0.
double PingPong(double v, double length) {
    return length - std::abs(std::fmod(v, 2.0 * length) - length);
}

}  // namespace

void WinScreenImg::OnFrame() {
    const double t = GetHost().GetClock().GetTime();
    const double p = PingPong(t / 10.0, 0.05);
    const auto s = static_cast<float>(0.3 + 0.3 * p);
    GetObject().SetLocalScale({s, s, s});
}
