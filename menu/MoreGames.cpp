// Nothing of the game changes: the page opens in the browser.
#include "menu/MoreGames.h"

#include "platform/Device.h"

void MoreGames::OnTap() {
    GetHost().GetDevice().OpenUrl(url);
}
