// A link the browser cannot open is the device's to report; the game goes on either way.
#include "menu/Privacy.h"

#include "menu/PanelPause.h"
#include "platform/Device.h"

void Privacy::OnTap() {
    OpenPanel(GetHost(), rulesBlocker, pauseMenuUi);
}

void Privacy::Resume() {
    ClosePanel(GetHost(), rulesBlocker, pauseMenuUi);
}

void Privacy::StoreAgreement() {
    GetHost().GetDevice().OpenUrl(storeAgreementUrl);
}

void Privacy::AdsPolicy() {
    GetHost().GetDevice().OpenUrl(adsPolicyUrl);
}
