// PaintLaunch: how a painting is started when there may be threads to give it. The browser build
// runs without threads, and there a launch that asks for one aborts instead of falling back.
#pragma once

#include <future>

#ifdef __EMSCRIPTEN__
inline constexpr std::launch PaintLaunch = std::launch::deferred;
// Whether paintings can go on while frames are drawn (else each is painted when first shown).
inline constexpr bool PaintsBesideFrames = false;
#else
inline constexpr std::launch PaintLaunch = std::launch::async | std::launch::deferred;
inline constexpr bool PaintsBesideFrames = true;
#endif
