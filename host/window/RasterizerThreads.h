// RasterizerThreads: how many threads Mesa's software rasterizer (llvmpipe) draws the game's window
// with, unless the environment says otherwise.
#pragma once

// Left to itself llvmpipe starts one thread per core and wakes every one of them several times a
// frame (each flush, each read of a picture just drawn), though a 540 x 960 window whose frames
// mostly change in a few small boxes gives most of them nothing to do: the waking costs more CPU
// than the extra threads save, and four threads still keep a frame within the display's refresh.
inline constexpr int RasterizerThreadsDefault = 4;

// Sets LP_NUM_THREADS to the default (at most the cores there are) when the environment does not
// set it; it must run before the GL driver loads, which reads it once. A GPU's driver ignores it.
// Returns whether it set it.
bool DefaultRasterizerThreads();
