// The average follows real time, so it keeps moving while the game is paused; before the first
// frame has been averaged it reads as zero rather than an infinite rate.
#include "scenes/FPSDisplay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/Overlay.h"

namespace {

constexpr float NewestFrameWeight = 0.1f;
constexpr Color OpaqueWhite{255, 255, 255, 255};

std::string FrameText(float deltaTime) {
    const double fps = deltaTime > 0.0f ? std::round(1.0 / deltaTime) : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0, fps);
    return text;
}

}  // namespace

void FPSDisplay::OnFrame() {
    deltaTime += (GetHost().GetClock().GetUnscaledDeltaTime() - deltaTime) * NewestFrameWeight;
}

void FPSDisplay::OnOverlay(Overlay& overlay) {
    const int w = overlay.GetScreenWidth();
    const int h = overlay.GetScreenHeight();
    TextStyle style;
    style.alignment = TextStyle::Alignment::UpperLeft;
    style.fontSize = h * 3 / 100;
    style.color = OpaqueWhite;
    const OverlayRect rect{0, 0, w, h * 2 / 100};
    overlay.Label(rect, FrameText(deltaTime), style);
}
