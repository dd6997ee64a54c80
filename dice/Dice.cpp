// The die: throw, landing, face reading and travel between the board and a stand.
#include "dice/Dice.h"

#include <algorithm>
#include <array>

#include "dice/DiceSide.h"
#include "dice/DicesLogic.h"
#include "dice/FaceUpTurn.h"
#include "dice/RandomOrientation.h"
#include "platform/Clock.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {

// Heights of the three kinds of resting and crossing points.
constexpr float CrossingHeight = 2.0f;
// Every throw starts at least this high, the height of the start spots. Thrown from where it lies
// on the board, a die mostly spins in place and hops, and shows the face it showed before about
// half of the time; from this height it tumbles as freely as on the first throw.
constexpr float ThrowHeight = 2.0f;
constexpr float StandRestHeight = 0.2f;
// On the board (its top at 0.54), a die's centre lies half its edge of 1.1 higher.
constexpr float BoardRestHeight = 1.09f;
// A leg ends once the die is this close to its target.
constexpr float ArrivalDistance = 0.001f;

// The free-space test: a box the size of a die, against layers 0 and 3 (the dice).
constexpr float FreeSpaceHalfExtent = 0.55f;
constexpr int FreeSpaceLayerMask = 9;
// Where a die sent back to a taken spot looks for a new one.
constexpr float FreeSpotMinX = -3.0f;
constexpr float FreeSpotMaxX = 3.0f;
constexpr float FreeSpotMinZ = -3.0f;
constexpr float FreeSpotMaxZ = 0.0f;

}  // namespace

void Dice::OnCreate() {
    _dl = FindComponentOnObjectNamed<DicesLogic>("GameManager");
    _rb = GetObject().GetComponent<RigidBody>();
    // A die owns its body: one authored without it gets a fresh one (which, with no collider to
    // shape it, never moves).
    if (_rb == nullptr) {
        _rb = &GetObject().AddComponent<RigidBody>();
    }
    _rb->SetUseGravity(false);
    _rb->SetIsKinematic(true);
    _initPosition = GetObject().GetPosition();
}

void Dice::OnFrame() {
    ReturnIfLost();
    if (_rb->IsSleeping() && !_hasLanded) {
        _hasLanded = true;
        _rb->SetUseGravity(false);
        _rb->SetIsKinematic(true);
        SideValueCheck();
    } else if (_rb->IsSleeping() && _hasLanded && _diceValue == 0 && !_initialPosition) {
        ThrowAgain();
    }
    DicesMovement();
}

void Dice::OnTap() {
    if (_initialPosition || _dl == nullptr) {
        return;
    }
    _dl->DiceClicked(this);
}

void Dice::RollDice() {
    if (_isOnStand) {
        return;
    }
    _hasLanded = false;
    _initialPosition = false;
    _rb->SetUseGravity(true);
    _rb->SetIsKinematic(false);
    Vec3 position = GetObject().GetPosition();
    if (position.y < ThrowHeight) {
        GetObject().SetPosition({position.x, ThrowHeight, position.z});
    }

    // Drawn one by one: the order of the draws is part of a replayable match.
    Random& random = GetHost().GetRandom();
    // Taken up and thrown, a die leaves the hand turned any way: without this the face it
    // showed before steered the face it showed after (every spin about an axis of one octant,
    // the opposite face coming up half as often as it should).
    GetObject().SetRotation(RandomOrientation(random));
    int fx = random.RangeInt(-20, 20);
    int fy = random.RangeInt(10, 50);
    int fz = random.RangeInt(-20, 20);
    _rb->AddForce(
        {static_cast<float>(fx), static_cast<float>(fy), static_cast<float>(fz) * forceAmount},
        forceMode);
    int tx = random.RangeInt(100, 500);
    int ty = random.RangeInt(100, 500);
    int tz = random.RangeInt(100, 500);
    _rb->AddTorque({static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tz)},
                   ForceMode::Force);
}

bool Dice::IsStopped() const {
    return (_rb->IsSleeping() && _hasLanded && _diceValue != 0) || _initialPosition;
}

void Dice::SetBoardPosition() {
    _boardPosition = GetObject().GetPosition();
}

void Dice::SetUpPosition() {
    _upPosition = {_boardPosition.x, CrossingHeight, _boardPosition.z};
}

void Dice::SetStandPosition(Vec3 position) {
    _standPosition = position;
}

void Dice::SetDownPosition() {
    _downPosition = {_standPosition.x, StandRestHeight, _standPosition.z};
}

void Dice::SetMovingToStand(bool val) {
    _movingToStand = val;
    if (!val) {
        return;
    }
    _standTurn = GetObject().GetRotation();
    for (const DiceSide* side : diceSides) {
        // The sensor that lay on the ground names the face on top.
        if (side->sideValue == _diceValue) {
            _standTurn = FaceUpSquare(_standTurn, side->GetObject().GetLocalPosition());
        }
    }
}

void Dice::SetMovingToBoard(bool val) {
    if (val) {
        _waitForFreeSpace = true;
        CheckForFreeSpace();
    }
    _movingToBoard = val;
}

void Dice::ReInitDice() {
    GetObject().SetPosition(_initPosition);
    _hasLanded = false;
    _initialPosition = true;
    _rb->SetUseGravity(false);
    _rb->SetIsKinematic(true);
    _isOnStand = false;
    _standNumber = 0;
    _stepMoving = 1;
    _diceValue = 0;
    // A trip left running would carry the die off its start spot during the next player's turn.
    _movingToStand = false;
    _movingToBoard = false;
    _waitForFreeSpace = false;
}

void Dice::SideValueCheck() {
    _diceValue = 0;
    for (const DiceSide* side : diceSides) {
        if (side->OnGround()) {
            _diceValue = side->sideValue;
        }
    }
}

void Dice::DicesMovement() {
    if (_movingToStand) {
        SceneObject& die = GetObject();
        die.SetRotation(TurnTowards(die.GetRotation(), _standTurn,
                                    TurnSpeed * GetHost().GetClock().GetDeltaTime()));
        switch (_stepMoving) {
            case 1:
                if (MoveTowards(_upPosition)) {
                    _stepMoving = 2;
                }
                break;
            case 2:
                if (MoveTowards(_standPosition)) {
                    _stepMoving = 3;
                }
                break;
            case 3:
                if (MoveTowards(_downPosition)) {
                    GetObject().SetRotation(_standTurn);
                    _isOnStand = true;
                    _movingToStand = false;
                }
                break;
            default:
                _movingToStand = false;
                _stepMoving = 3;
                _isOnStand = true;
                break;
        }
    } else if (!_waitForFreeSpace && _movingToBoard) {
        switch (_stepMoving) {
            case 3:
                if (MoveTowards(_standPosition)) {
                    _isOnStand = false;
                    _stepMoving = 2;
                }
                break;
            case 2:
                if (MoveTowards(_upPosition)) {
                    _stepMoving = 1;
                }
                break;
            case 1:
                if (MoveTowards(_boardPosition)) {
                    _movingToBoard = false;
                }
                break;
            default:
                _stepMoving = 1;
                _movingToBoard = false;
                _isOnStand = false;
                break;
        }
    }
}

void Dice::CheckForFreeSpace() {
    _boardPosition = FreeSpot(_boardPosition);
    SetUpPosition();
    _waitForFreeSpace = false;
}

bool Dice::IsTakenByAnotherDie(Vec3 spot) const {
    const Vec3 halfExtents{FreeSpaceHalfExtent, FreeSpaceHalfExtent, FreeSpaceHalfExtent};
    // Room for this die and another.
    std::array<SceneObject*, 2> found{};
    const int count = GetHost().GetPhysics().OverlapBox(
        spot, halfExtents, GetObject().GetRotation(), FreeSpaceLayerMask, found);
    return std::any_of(found.begin(), found.begin() + count,
                       [this](const SceneObject* other) { return other != &GetObject(); });
}

Vec3 Dice::FreeSpot(Vec3 spot) {
    Random& random = GetHost().GetRandom();
    // The last spot drawn is kept untested: past that many tries the board is as good as full.
    for (int tries = 0; tries < MaxFreeSpaceTries && IsTakenByAnotherDie(spot); ++tries) {
        float x = random.RangeFloat(FreeSpotMinX, FreeSpotMaxX);
        float z = random.RangeFloat(FreeSpotMinZ, FreeSpotMaxZ);
        spot = {x, BoardRestHeight, z};
    }
    return spot;
}

void Dice::ThrowAgain() {
    // Cocked against another die or lying on one, it is taken up and thrown again over open felt,
    // as a player would: thrown from where it lay, it fell back among the same dice time after
    // time in a crowded corner.
    const Vec3 at = GetObject().GetPosition();
    const Vec3 spot = FreeSpot({at.x, BoardRestHeight, at.z});
    GetObject().SetPosition({spot.x, at.y, spot.z});
    RollDice();
}

void Dice::ReturnIfLost() {
    if (_rb->GetIsKinematic() || GetObject().GetPosition().y >= LostBelowHeight) {
        return;
    }
    // Held still at its start spot, above the board, it lands there with no face on the ground,
    // so the landing checks of the next frames throw it again.
    GetObject().SetPosition(_initPosition);
    _hasLanded = false;
    _rb->SetUseGravity(false);
    _rb->SetIsKinematic(true);
}

bool Dice::MoveTowards(Vec3 target) {
    SceneObject& die = GetObject();
    Vec3 position = die.GetPosition();
    float step = Speed * GetHost().GetClock().GetDeltaTime();
    float distance = Vec3::Distance(position, target);
    if (distance <= step) {
        position = target;
    } else {
        position = position + (target - position) * (step / distance);
    }
    die.SetPosition(position);
    return Vec3::Distance(position, target) < ArrivalDistance;
}
