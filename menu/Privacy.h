// Privacy: the tappable object of the menu's room that opens the privacy panel, with its two links.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class Privacy : public Behaviour {
public:
    void OnTap() override;
    // Bound to the panel's controls.
    void Resume();
    void StoreAgreement();
    void AdsPolicy();

    SceneObject* pauseMenuUi = nullptr;
    SceneObject* rulesBlocker = nullptr;
    // The app store's developer distribution agreement and the advertising privacy policy.
    std::string storeAgreementUrl;
    std::string adsPolicyUrl;
};
