// DiceImpacts: what the dice sound like as they land. At each blow of a die that the physics
// reports, one take of the surface struck (felt, wood, another die) plays, as loud as the blow
// was hard, at a pitch of its own and panned to where it struck; only a few ring at once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"

class GameManager;
struct PhysicsImpact;

class DiceImpacts : public Behaviour {
public:
    enum class Surface { Felt, Wood, Die };
    static constexpr int SurfaceCount = 3;
    static constexpr int Takes = 3;
    // Blows ringing at once at most (the hardest of a frame first); the rest of the mixer's streams
    // stay for the other sounds.
    static constexpr int MaxVoices = 4;
    // Blows softer than this (N·s) go unheard: a die tipping over an edge at the end of its roll.
    static constexpr float QuietestImpulse = 0.15f;
    // A blow this hard (N·s) plays at full volume: a die falling from the throw height to the felt.
    static constexpr float LoudestImpulse = 5.0f;
    // Each blow plays within this share of its take's own rate, up or down.
    static constexpr float PitchSpread = 0.12f;

    void OnBegin() override;
    void OnFrame() override;

    // What a die struck, by the other object's tag: the felt of the board, a die, or else wood.
    static Surface SurfaceOf(const PhysicsImpact& impact);
    // 0 for a blow too soft to hear, rising to 1 at LoudestImpulse and held there; the ear hears
    // a blow four times as hard as about twice as loud.
    static float VolumeOf(float impulse);
    // Left and right volumes: full on the side where it struck, less on the other, by how far
    // across the board (x against half its width) it struck.
    static std::array<float, 2> Panned(float volume, float x, float halfWidth);

    // Authored: half the board's width, where a blow sounds from one side only.
    float halfWidth = 4.0f;

private:
    void Play(const PhysicsImpact& impact, float volume);
    // A number in [0, 1) of the sound's own sequence: the throw's draws stay the match's.
    float NextVariety();

    GameManager* _gm = nullptr;
    std::array<std::array<int, Takes>, SurfaceCount> _takes{};
    std::array<int, SurfaceCount> _lastTake{-1, -1, -1};
    // When each voice stops ringing, in unscaled seconds; a blow that finds none free is not heard.
    std::array<double, MaxVoices> _voiceEnds{};
    std::uint32_t _variety = 0x9E3779B9u;
    // The frame's blows of a die, hardest first; kept so that a frame allocates nothing.
    std::vector<const PhysicsImpact*> _heard;
};
