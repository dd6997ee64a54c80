// RewardedAds: offers a rewarded advert when no life is left, and pays one life for each advert
// watched to its end.
#pragma once

#include <memory>
#include <string_view>

#include "platform/Adverts.h"
#include "platform/Behaviour.h"

class Life;

class RewardedAds : public Behaviour {
public:
    static constexpr std::string_view Placement = "rewardedVideo";

    // Starts the advertising service, each time the menu starts.
    void OnBegin() override;

    // Bound to the advert control inside Life.playAds; does nothing while no advert is ready.
    void ShowRewardedAd();
    // Pays one life for a finished advert; a skipped or failed one pays nothing.
    void HandleShowResult(ShowResult result);

    // Receives the reward.
    Life* life = nullptr;

private:
    // The advert's result may come after the menu has gone; it must then find nobody to pay.
    std::shared_ptr<RewardedAds*> _self = std::make_shared<RewardedAds*>(this);
};
