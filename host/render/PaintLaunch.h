// PaintLaunch: how a painting is started when there may be threads to give it. The browser build
// runs without threads, and there a launch that asks for one aborts instead of falling back.
#pragma once

#include <future>

#ifdef __EMSCRIPTEN__
inline constexpr std::launch PaintLaunch = std::launch::deferred;
#else
inline constexpr std::launch PaintLaunch = std::launch::async | std::launch::deferred;
#endif
