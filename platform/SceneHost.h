// SceneHost: what the game asks of the scene host: objects, scenes, timed sequences and services.
#pragma once

#include <string>
#include <string_view>

#include "platform/Quat.h"
#include "platform/SceneLoad.h"
#include "platform/Sequence.h"
#include "platform/Vec3.h"

class Adverts;
class Behaviour;
class BestPlaySource;
class Clock;
class Device;
class LocalClock;
class Physics;
class Random;
class SceneObject;
class SoundPlayer;
class Store;
class Template;

class SceneHost {
public:
    virtual ~SceneHost() = default;

    // A new, empty, active object at the end of the authored order. Its behaviours get OnCreate
    // when the scene or template that is being built is complete (or, for an object made
    // outside of both, before the next frame's OnBegins).
    virtual SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr) = 0;
    // A copy of a template at a position and rotation; the copy's OnCreates run during the call.
    virtual SceneObject& Instantiate(const Template& recipe, Vec3 position, Quat rotation) = 0;
    // Removes the object and its children at the end of the current frame.
    virtual void Destroy(SceneObject& object) = 0;
    // Keeps a top-level object (and its children) alive when another scene replaces this one.
    virtual void KeepAcrossLoads(SceneObject& object) = 0;
    // The first object of that name in creation order that is not being removed, or null.
    virtual SceneObject* FindObject(std::string_view name) = 0;
    // Told by the object each time a component has been added to it, so that the host can keep
    // its lists of components without looking at every object every frame.
    virtual void ComponentAdded(SceneObject& /*object*/) {}

    // Starts loading the scene with that build index in the background. The handle turns done
    // at a later frame, and the scene is swapped in at the end of that frame.
    virtual SceneLoad LoadSceneAsync(int buildIndex) = 0;
    virtual int GetActiveSceneIndex() const = 0;

    // Runs the sequence at once up to its first wait; it then belongs to its owner and ends when
    // the owner's object is removed.
    virtual SequenceHandle StartSequence(Behaviour& owner, Sequence sequence) = 0;
    // Stops a running sequence; an empty or finished handle is ignored.
    virtual void StopSequence(SequenceHandle handle) = 0;
    virtual bool IsSequenceRunning(SequenceHandle handle) const = 0;

    virtual Clock& GetClock() = 0;
    virtual Random& GetRandom() = 0;
    virtual Store& GetStore() = 0;
    virtual Physics& GetPhysics() = 0;
    virtual SoundPlayer& GetSound() = 0;
    virtual Device& GetDevice() = 0;
    virtual LocalClock& GetLocalClock() = 0;
    virtual Adverts& GetAdverts() = 0;
    // The best-play engine; its table may not be there yet (see BestPlaySource).
    virtual BestPlaySource& GetBestPlay() = 0;

    // One line of diagnostics for the developer, never shown to the player.
    virtual void LogLine(std::string_view source, std::string_view message) = 0;
};
