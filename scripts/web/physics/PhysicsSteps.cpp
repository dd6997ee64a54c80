// PhysicsSteps: the same seeded throws of five dice onto a walled board in bare Bullet, built
// natively and for WebAssembly by scripts/web/bench-physics.sh, to compare the cost of a physics
// step in the two builds. Prints the steps run, the microseconds a step and a checksum of where
// the dice came to rest (equal sums mean the two builds threw the same way).
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A small linear congruential generator, the same on every build.
class Seeded {
public:
    explicit Seeded(std::uint64_t seed) : _state(seed) {}
    // In [low, high).
    float Next(float low, float high) {
        // The multiply and add wrap modulo 2^64, which unsigned arithmetic defines, so no
        // reduction step is needed.
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Shifting by 40 keeps the top 24 bits, as many as a float holds exactly, so the largest
        // value, 2^24 - 1, still gives a unit below 1.
        const auto unit = static_cast<float>(_state >> 40) / static_cast<float>(1ULL << 24);
        return low + (high - low) * unit;
    }

private:
    std::uint64_t _state;
};

// Members are built in declaration order: the dispatcher takes the configuration's address and the
// world takes those of the four before it, so they must stay above it.
struct World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // Takes ownership of the shape; the returned body stays owned by this struct. A mass of 0
    // makes the body static, and its inertia then stays zero.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        // Each motion state has its own heap allocation, so the pointer given to the body survives
        // growth of the vector.
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shape, inertia);
        info.m_friction = 0.6f;
        info.m_restitution = 0.3f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int throws = argc > 1 ? std::atoi(argv[1]) : 200;
    World scene;
    scene.world.setGravity(btVector3(0, -9.81f * 10, 0));
    // Box sizes are half extents: a half height of 0.5 centred at y -0.5 puts the floor's top at y
    // 0.
    scene.Add(new btBoxShape(btVector3(10, 0.5f, 10)), 0, btVector3(0, -0.5f, 0));
    for (int side = 0; side < 4; ++side) {
        // Walls are 1 thick and centred at 10.5, so their inner faces stand at 10, flush with the
        // floor's edge.
        const float x = side == 0 ? 10.5f : side == 1 ? -10.5f : 0;
        const float z = side == 2 ? 10.5f : side == 3 ? -10.5f : 0;
        const btVector3 half = x != 0 ? btVector3(0.5f, 5, 10) : btVector3(10, 5, 0.5f);
        scene.Add(new btBoxShape(half), 0, btVector3(x, 5, z));
    }
    std::vector<btRigidBody*> dice;
    for (int die = 0; die < 5; ++die) {
        // This position is provisional: every throw sets a new pose before stepping.
        dice.push_back(
            scene.Add(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), 1, btVector3(0, 5, 0)));
    }
    Seeded random(20261225);
    long long steps = 0;
    double rest = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < throws; ++t) {
        for (std::size_t die = 0; die < dice.size(); ++die) {
            btRigidBody* body = dice[die];
            const btQuaternion turn(random.Next(0, 6.283f), random.Next(0, 6.283f),
                                    random.Next(0, 6.283f));
            // Centres start 2 apart in x, from -4 to 4. A unit cube's diagonal is about 1.73, so
            // no turn can make two dice overlap at the start.
            const btTransform pose(turn, btVector3(-4.0f + 2.0f * static_cast<float>(die),
                                                   random.Next(3, 6), random.Next(-6, -4)));
            body->setWorldTransform(pose);
            body->getMotionState()->setWorldTransform(pose);
            body->setLinearVelocity(
                btVector3(random.Next(-5, 5), random.Next(0, 5), random.Next(20, 40)));
            body->setAngularVelocity(
                btVector3(random.Next(-20, 20), random.Next(-20, 20), random.Next(-20, 20)));
            // Dice that fell asleep in the last throw would not be simulated, so they are woken by
            // force.
            body->activate(true);
        }
        // Caps a throw at 600 steps, ten simulated seconds, in case a die never settles.
        for (int step = 0; step < 600; ++step) {
            // The elapsed time equals the fixed step, so each call runs exactly one substep and
            // the count matches the work done.
            scene.world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
            ++steps;
            bool asleep = true;
            for (btRigidBody* body : dice) {
                asleep = asleep && !body->isActive();
            }
            if (asleep) {
                break;
            }
        }
        for (btRigidBody* body : dice) {
            // Dice still moving at the cap are summed too, and the total runs across all throws.
            rest += body->getWorldTransform().getOrigin().x();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d throws, %lld steps, %.2f us a step, rest checksum %.3f\n", throws, steps,
                seconds * 1e6 / static_cast<double>(steps), rest);
    return 0;
}
