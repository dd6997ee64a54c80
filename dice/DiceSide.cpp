// A face sensor notices the ground only: the other dice and the walls do not count.
#include "dice/DiceSide.h"

#include "platform/SceneObject.h"

namespace {

constexpr const char* GroundTag = "Ground";

}  // namespace

void DiceSide::OnContactStay(SceneObject& other) {
    if (other.GetTag() == GroundTag) {
        _onGround = true;
    }
}

void DiceSide::OnContactExit(SceneObject& other) {
    if (other.GetTag() == GroundTag) {
        _onGround = false;
    }
}
