// BareWindow: the smallest program that shows a frame the way the game does: SDL video, a
// 540 x 960 window with an OpenGL ES 3.0 context, one cleared frame presented, then exit. The
// start-up and memory figures of the game are measured beside it, in the same run.
//   bench_BareWindow [FRAMES [STAMP]]: STAMP gets the wall-clock time of the first frame shown, in
//   nanoseconds since the epoch, as quinbo's --first-frame-stamp writes it.
#include <SDL.h>
#include <SDL_opengles2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The number of frames to show, one by default.
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    const char* stamp = argc > 2 ? argv[2] : nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_BareWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bench_BareWindow: %s\n", SDL_GetError());
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
        return 1;
    }
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (frame == 0 && stamp != nullptr) {
            glFinish();
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::FILE* out = std::fopen(stamp, "w");
            if (out != nullptr) {
                std::fprintf(
                    out, "%lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fclose(out);
            }
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
