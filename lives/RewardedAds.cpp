// The game identifier is a setting of the build, so a fork of the game can bring its own.
#include "lives/RewardedAds.h"

#include "BuildSettings.h"
#include "lives/Life.h"

void RewardedAds::OnBegin() {
    GetHost().GetAdverts().Initialize(BuildSettings::AdvertsGameId, false);
}

void RewardedAds::ShowRewardedAd() {
    Adverts& adverts = GetHost().GetAdverts();
    if (!adverts.IsReady(Placement)) {
        return;
    }
    adverts.Show(Placement, [self = std::weak_ptr<RewardedAds*>(_self)](ShowResult result) {
        if (auto alive = self.lock()) {
            (*alive)->HandleShowResult(result);
        }
    });
}

void RewardedAds::HandleShowResult(ShowResult result) {
    if (result == ShowResult::Finished && life != nullptr) {
        life->GetReward(1);
    }
}
