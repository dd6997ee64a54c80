// RandomPlayer: a seeded player with no idea of the rules. At random frames it taps anywhere,
// taps any shown control, taps objects of the world, types anything into a focused field,
// scrolls, and closes or watches the advert; in a match it favours Roll, the dice, the wall and
// Bank so that matches get played to their end. Its mood changes every few seconds, from idle to
// several inputs a frame.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

class GameInvariants;
class InProcessGame;
class SceneObject;

struct PlayTally {
    long long inputs = 0;
    long long typed = 0;
    long long advertsClosed = 0;
};

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : _random(seed) {}

    // The inputs of one frame, between the frame's start and the frame itself; the invariants
    // are checked after each.
    void Play(InProcessGame& game, GameInvariants& invariants);

    const PlayTally& GetTally() const { return _tally; }

private:
    enum class Mood { Idle, Calm, Busy, Frenzy };

    void ChangeMoodWhenDue();
    void Act(InProcessGame& game);
    void TapAnywhere(InProcessGame& game);
    // A random point of a random shown control; false when none shows.
    bool TapControl(InProcessGame& game);
    bool TapWorldObject(InProcessGame& game);
    void Type(InProcessGame& game);
    // Roll, a die, a wall icon or Bank; false outside a match.
    bool MoveInMatch(InProcessGame& game);
    // The menu's play control, or the advert's when no life is left; false outside the menu.
    bool MoveInMenu(InProcessGame& game);
    void TapRectOf(InProcessGame& game, const SceneObject& object);
    std::string RandomText();
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(_random); }

    std::mt19937_64 _random;
    Mood _mood = Mood::Busy;
    int _moodFramesLeft = 0;
    PlayTally _tally;
};
