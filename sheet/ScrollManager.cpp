// Only the height of the move is checked; a pull back to either end also sets the sideways move
// to 0, while a move within range is left as it is.
#include "sheet/ScrollManager.h"

#include "platform/ScreenRect.h"

void ScrollManager::OnFrame() {
    ScreenRect* rect = container != nullptr ? container->GetComponent<ScreenRect>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    if (rect->offset.y < 0.0f) {
        rect->offset = {0.0f, 0.0f};
    }
    if (rect->offset.y > static_cast<float>(maxScroll)) {
        rect->offset = {0.0f, static_cast<float>(maxScroll)};
    }
}
