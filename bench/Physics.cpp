// Physics: five authored dice thrown on the authored table (board, walls, six face sensors a
// die), stepped until every die is readable, as the game throws them: a turn of three throws, the
// first from the start spots. Reports the cost of a physics step and of a throw, the simulated
// seconds until the five dice can be read (mean and 95th percentile), how often a die fell asleep
// visibly tilted, and the same throws in a bare Bullet world of five boxes, the board and the
// walls, so that the cost of our layer shows as a ratio.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "authoring/DieTemplates.h"
#include "authoring/GameTable.h"
#include "dice/Dice.h"
#include "dice/RandomOrientation.h"
#include "host/physics/BulletConvert.h"
#include "host/physics/PhysicsCollider.h"
#include "host/physics/SimulatedBody.h"
#include "host/scene/SceneRunner.h"
#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "rules/DataManager.h"
#include "support/MemoryStore.h"

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr float Step = SceneRunner::FixedStepSeconds;
constexpr int MaxStepsPerThrow = 1500;
constexpr int ThrowsPerTurn = 3;
constexpr int Turns = 200;
constexpr std::uint64_t Seed = 7;
// A die asleep with its up face further than this from vertical visibly leans on something.
constexpr double VisiblyTiltedDegrees = 5.0;

double Microseconds(BenchClock::duration elapsed) {
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

double TiltDegrees(const SceneObject& die) {
    float up = -1;
    for (const Vec3& normal : DieFaceNormals) {
        up = std::max(up, die.GetRotation().Rotate(normal).y);
    }
    return std::acos(std::clamp(static_cast<double>(up), -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// Where a die starts its throw: the pose and the velocities right after the throw's push.
struct ThrowStart {
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 angularVelocity;
};

// The authored table and five authored dice on their start spots, in a real scene host.
class GameTable {
public:
    GameTable() : _runner(_store, Seed) {
        _runner.RegisterScene(0, [](SceneHost& host) { AddTable(host); });
        _runner.LoadScene(0);
        const Template die = MakeDieTemplate(DieSkins[7]);
        for (const Vec3& spot : DataManager::GetDicesPositions5()) {
            SceneObject& object = _runner.Instantiate(die, spot, Quat{});
            _dice.push_back(object.GetComponent<Dice>());
        }
        _runner.RunFrame(Step);
    }

    const SceneRunner& GetRunner() const { return _runner; }
    const std::vector<Dice*>& GetDice() const { return _dice; }

    // Back on the start spots, turned at random, as at the start of a turn.
    void NewTurn() {
        for (Dice* die : _dice) {
            die->ReInitDice();
            die->GetObject().SetRotation(RandomOrientation(_runner.GetRandom()));
        }
        _runner.RunFrame(0.0f);
    }

    struct Outcome {
        int steps = 0;
        double stepMicroseconds = 0;
        std::vector<ThrowStart> starts;
        std::vector<double> sleepTilts;
        // Each die's tilt as its face is read: what a player sees scored.
        std::vector<double> readTilts;
    };

    // Throws the five dice and steps until all can be read; only the physics steps are timed.
    Outcome Throw() {
        Outcome outcome;
        for (Dice* die : _dice) {
            die->RollDice();
        }
        BulletWorld& world = _runner.GetBulletWorld();
        while (outcome.steps < MaxStepsPerThrow) {
            auto start = BenchClock::now();
            world.Step(Step);
            outcome.stepMicroseconds += Microseconds(BenchClock::now() - start);
            ++outcome.steps;
            if (outcome.steps == 1) {
                for (Dice* die : _dice) {
                    const RigidBody& body = *die->GetObject().GetComponent<RigidBody>();
                    outcome.starts.push_back({die->GetObject().GetPosition(),
                                              die->GetObject().GetRotation(), body.GetVelocity(),
                                              body.GetAngularVelocity()});
                }
            }
            for (Dice* die : _dice) {
                const RigidBody& body = *die->GetObject().GetComponent<RigidBody>();
                if (body.IsSleeping() && !body.GetIsKinematic()) {
                    outcome.sleepTilts.push_back(TiltDegrees(die->GetObject()));
                }
            }
            // The dice's own frame: a sleeping die lands and reads its face (or is thrown again).
            _runner.RunFrame(0.0f);
            if (std::all_of(_dice.begin(), _dice.end(),
                            [](Dice* die) { return die->IsStopped(); })) {
                for (Dice* die : _dice) {
                    outcome.readTilts.push_back(TiltDegrees(die->GetObject()));
                }
                break;
            }
        }
        return outcome;
    }

private:
    MemoryStore _store;
    SceneRunner _runner;
    std::vector<Dice*> _dice;
};

// The same table in Bullet alone: the table's solid boxes and five boxes with the dice's settings.
class BareWorld {
public:
    explicit BareWorld(const GameTable& table)
        : _dispatcher(&_configuration),
          _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, -BulletWorld::Gravity, 0));
        for (SceneObject* object : table.GetRunner().GetObjects()) {
            auto* box = object->GetComponent<BoxCollider>();
            if (box == nullptr || box->isTrigger || object->GetComponent<RigidBody>() != nullptr) {
                continue;
            }
            Vec3 size = Vec3::Scale(box->size, object->GetLossyScale());
            AddStatic(size * 0.5f, BoxPose(object->GetPosition(), object->GetRotation(),
                                           Vec3::Scale(box->center, object->GetLossyScale())));
        }
        for (Dice* die : table.GetDice()) {
            AddDie(*die->GetObject().GetComponent<RigidBody>());
        }
    }
    ~BareWorld() {
        for (auto& body : _dice) {
            _world.removeRigidBody(body.get());
        }
        for (auto& object : _statics) {
            _world.removeCollisionObject(object.get());
        }
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    // Places the dice as the game's throw left them and steps until all five sleep.
    GameTable::Outcome Throw(const std::vector<ThrowStart>& starts) {
        for (std::size_t i = 0; i < _dice.size() && i < starts.size(); ++i) {
            btRigidBody& body = *_dice[i];
            body.setCenterOfMassTransform(
                btTransform(ToBullet(starts[i].rotation), ToBullet(starts[i].position)));
            body.setLinearVelocity(ToBullet(starts[i].velocity));
            body.setAngularVelocity(ToBullet(starts[i].angularVelocity));
            body.activate(true);
        }
        GameTable::Outcome outcome;
        while (outcome.steps < MaxStepsPerThrow) {
            auto start = BenchClock::now();
            _world.stepSimulation(Step, 0);
            outcome.stepMicroseconds += Microseconds(BenchClock::now() - start);
            ++outcome.steps;
            if (std::all_of(_dice.begin(), _dice.end(), [](const auto& body) {
                    return body->getActivationState() == ISLAND_SLEEPING;
                })) {
                break;
            }
        }
        return outcome;
    }

private:
    void AddStatic(Vec3 half, const btTransform& pose) {
        _shapes.push_back(PhysicsCollider::MakeBox(half));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(_shapes.back().get());
        object->setWorldTransform(pose);
        _world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        _statics.push_back(std::move(object));
    }

    void AddDie(const RigidBody& settings) {
        _shapes.push_back(PhysicsCollider::MakeBox(Vec3{DieEdge, DieEdge, DieEdge} * 0.5f));
        btBoxShape& shape = *_shapes.back();
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(settings.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(settings.mass, nullptr, &shape, inertia);
        info.m_friction = settings.friction;
        info.m_restitution = settings.restitution;
        info.m_linearDamping = settings.linearDamping;
        info.m_angularDamping = settings.angularDamping;
        info.m_linearSleepingThreshold = SimulatedBody::SleepLinearSpeed;
        info.m_angularSleepingThreshold = SimulatedBody::SleepAngularSpeed;
        auto body = std::make_unique<btRigidBody>(info);
        const btScalar half = DieEdge / 2;
        body->setCcdMotionThreshold(half * 0.5f);
        body->setCcdSweptSphereRadius(half * 0.8f);
        _world.addRigidBody(body.get());
        _dice.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    std::vector<std::unique_ptr<btRigidBody>> _dice;
};

// One iteration is one turn of three throws; the counters cover every throw of the run.
void BM_ThrowUntilReadable(benchmark::State& state) {
    GameTable table;
    BareWorld bare(table);
    std::vector<double> settleSeconds;
    std::vector<double> tilts;
    std::vector<double> readTilts;
    double ourMicroseconds = 0;
    double bareMicroseconds = 0;
    long long ourSteps = 0;
    long long bareSteps = 0;
    int unsettled = 0;
    for (auto _ : state) {
        table.NewTurn();
        for (int i = 0; i < ThrowsPerTurn; ++i) {
            GameTable::Outcome ours = table.Throw();
            GameTable::Outcome theirs = bare.Throw(ours.starts);
            unsettled += ours.steps == MaxStepsPerThrow ? 1 : 0;
            settleSeconds.push_back(ours.steps * static_cast<double>(Step));
            tilts.insert(tilts.end(), ours.sleepTilts.begin(), ours.sleepTilts.end());
            readTilts.insert(readTilts.end(), ours.readTilts.begin(), ours.readTilts.end());
            ourMicroseconds += ours.stepMicroseconds;
            bareMicroseconds += theirs.stepMicroseconds;
            ourSteps += ours.steps;
            bareSteps += theirs.steps;
        }
    }
    const auto throws = static_cast<double>(settleSeconds.size());
    const double ourPerStep = ourMicroseconds / static_cast<double>(ourSteps);
    const double barePerStep = bareMicroseconds / static_cast<double>(bareSteps);
    auto countTilted = [](const std::vector<double>& values) {
        return static_cast<double>(std::count_if(
            values.begin(), values.end(), [](double tilt) { return tilt > VisiblyTiltedDegrees; }));
    };
    const double tilted = countTilted(tilts);
    state.counters["throws"] = throws;
    state.counters["settle_mean_s"] = Mean(settleSeconds);
    state.counters["settle_p95_s"] = Percentile(settleSeconds, 0.95);
    state.counters["settle_max_s"] = Percentile(settleSeconds, 1.0);
    state.counters["unsettled"] = unsettled;
    state.counters["step_us"] = ourPerStep;
    state.counters["throw_us"] = ourMicroseconds / throws;
    state.counters["bare_step_us"] = barePerStep;
    state.counters["bare_sleep_mean_s"] =
        static_cast<double>(bareSteps) * static_cast<double>(Step) / throws;
    state.counters["layer_ratio"] = ourPerStep / barePerStep;
    state.counters["sleeps"] = static_cast<double>(tilts.size());
    state.counters["tilted_sleeps"] = tilted;
    state.counters["tilted_share"] = tilts.empty() ? 0 : tilted / static_cast<double>(tilts.size());
    // A die asleep tilted reads no face and is thrown again; one read tilted is scored so.
    state.counters["reads"] = static_cast<double>(readTilts.size());
    state.counters["tilted_reads"] = countTilted(readTilts);
}
BENCHMARK(BM_ThrowUntilReadable)->Iterations(Turns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
