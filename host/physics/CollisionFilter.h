// CollisionFilter: decides which pairs of collision objects Bullet's broadphase keeps: the
// group/mask test, and never an object with its own parents (a die with its own sensors).
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class CollisionFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};
