// Template: an authored recipe that builds an object; the scene host copies it at run time.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Quat.h"
#include "platform/Vec3.h"

class SceneObject;

class Template {
public:
    // Fills a fresh object (named after the template) with its components and children.
    using Recipe = std::function<void(SceneObject& root)>;

    Template() = default;
    // The position and rotation are where the template itself stands in the scene, for copies
    // made "where the template is placed".
    Template(std::string name, Recipe recipe, Vec3 position = {}, Quat rotation = {})
        : _name(std::move(name)),
          _recipe(std::move(recipe)),
          _position(position),
          _rotation(rotation) {}

    bool IsEmpty() const { return !_recipe; }
    const std::string& GetName() const { return _name; }
    Vec3 GetPosition() const { return _position; }
    Quat GetRotation() const { return _rotation; }
    void Build(SceneObject& root) const { _recipe(root); }

private:
    std::string _name;
    Recipe _recipe;
    Vec3 _position;
    Quat _rotation;
};
