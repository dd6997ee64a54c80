// The pacing of shown frames to the display's refresh.
#include "host/window/FramePacer.h"

namespace {

// A swap that returns this close to the refresh waited for it; sleeping out such slivers would
// only risk missing the next refresh.
constexpr auto Slack = std::chrono::milliseconds(2);

}  // namespace

FramePacer::FramePacer(int refreshHz)
    : _period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : FallbackRefreshHz)))) {}

FramePacer::Clock::duration FramePacer::AfterSwap(Clock::time_point now) {
    if (!_due || now >= *_due - Slack) {
        _due = now + _period;
        return Clock::duration::zero();
    }
    const Clock::duration wait = *_due - now;
    _due = *_due + _period;
    return wait;
}
