// NamedObjects: an authored scene's objects and components looked up by name, throwing when the
// scene lacks them so that a test fails at the lookup rather than on a null pointer later.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

namespace named_objects {

inline SceneObject& Object(SceneHost& host, std::string_view name) {
    SceneObject* object = host.FindObject(name);
    if (object == nullptr) {
        throw std::runtime_error("no object named " + std::string(name));
    }
    return *object;
}

template <class T>
T& ComponentOf(SceneHost& host, std::string_view name) {
    T* component = Object(host, name).GetComponent<T>();
    if (component == nullptr) {
        throw std::runtime_error("the object " + std::string(name) + " lacks the component");
    }
    return *component;
}

}  // namespace named_objects
