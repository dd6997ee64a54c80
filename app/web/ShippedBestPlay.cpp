// The page's side of the best-play table shipped beside it: after the first frame the page asks
// whether the game wants it (its stored copy missing or damaged), fetches it, and hands it in.
#include <emscripten.h>

#include <filesystem>
#include <optional>

#include "app/web/BrowserLoop.h"
#include "host/scene/SceneRunner.h"

// 1 when the page should fetch the table; reading the stored copy happens here, once.
extern "C" EMSCRIPTEN_KEEPALIVE int QuinboBestPlayWanted(void* loop) {
    return static_cast<BrowserLoop*>(loop)->GetRunner().GetBackgroundBestPlay().WantsShipped() ? 1
                                                                                               : 0;
}

// The fetched file's path, or "" when the fetch failed; 1 when the table was taken.
extern "C" EMSCRIPTEN_KEEPALIVE int QuinboBestPlayArrived(void* loop, const char* file) {
    BrowserLoop& browser = *static_cast<BrowserLoop*>(loop);
    BackgroundBestPlay& source = browser.GetRunner().GetBackgroundBestPlay();
    std::optional<std::filesystem::path> shipped;
    if (file != nullptr && *file != '\0') {
        shipped = file;
    }
    source.Deliver(shipped);
    // A match standing still shows the hint now, or makes the table at its next frame.
    browser.Wake();
    return source.GetOrigin() == BackgroundBestPlay::Origin::Shipped ? 1 : 0;
}
