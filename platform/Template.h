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
    Template(std::string name, Recipe recipe)
        : _name(std::move(name)), _recipe(std::move(recipe)) {}

    bool IsEmpty() const { return !_recipe; }
    const std::string& GetName() const { return _name; }
    void Build(SceneObject& root) const { _recipe(root); }

private:
    std::string _name;
    Recipe _recipe;
};
