// Adverts: the rewarded-video advertising service.
#pragma once

#include <functional>
#include <string_view>

// How a shown advert ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class Adverts {
public:
    virtual ~Adverts() = default;

    // Starts the service for that game; may be called again, each time a scene needs it.
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    // True when an advert of that placement can be shown now.
    virtual bool IsReady(std::string_view placement) = 0;
    // Shows the advert full screen. The result arrives once, on the main loop, after the advert
    // has closed; never inside this call.
    virtual void Show(std::string_view placement, std::function<void(ShowResult)> onResult) = 0;
};
