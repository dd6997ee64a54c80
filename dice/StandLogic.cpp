// Kept dice fill the stands from the highest index down.
#include "dice/StandLogic.h"

#include "dice/Stand.h"
#include "match/GameManager.h"

namespace {

constexpr float CrossingHeight = 2.0f;

}  // namespace

void StandLogic::OnBegin() {
    // The GameManager is looked up on the same object, and both queries below dereference it
    // unchecked, so this must have run before either is called.
    _gm = GetObject().GetComponent<GameManager>();
}

int StandLogic::GetNextStand() const {
    const auto& stands = _gm->GetStands();
    for (int i = 4; i >= 0; --i) {
        if (!stands[static_cast<std::size_t>(i)]->GetHasDiceOn()) {
            return i;
        }
    }
    // Also the answer when stand 0 is the last one free.
    return 0;
}

Vec3 StandLogic::GetNextStandPosition(int standNumber) const {
    Vec3 position = _gm->GetPositionsStands()[static_cast<std::size_t>(standNumber)];
    return {position.x, CrossingHeight, position.z};
}
