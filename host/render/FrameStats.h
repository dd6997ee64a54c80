// FrameStats: what drawing the last frame cost, for the performance benchmarks.
#pragma once

struct FrameStats {
    int drawCalls = 0;
    int meshes = 0;
    int images = 0;
    int labels = 0;
    // 1 when the frame put back the kept world picture instead of drawing the world.
    int worldPassesReused = 0;
    // 1 when the frame put back the kept world picture and drew the world again only where it
    // changed.
    int worldPassesClipped = 0;
    // 1 when the screen layer stood as in the last frame and was drawn again only inside the
    // world's boxes, over the last frame's whole picture.
    int screenPassesClipped = 0;
    // 1 when only the screen layer changed and it was drawn again only inside the boxes of what
    // changed, over the last frame's whole picture with the kept world put back in them.
    int screenChangesClipped = 0;
    // 1 when the whole frame was the last one's, so nothing was drawn (see Renderer::DrawFrame).
    int framesUnchanged = 0;
    // CPU time spent in Renderer::Draw, from entry to return (the GPU may still be working).
    double cpuMilliseconds = 0.0;
};
