// Component: a part of a scene object (a behaviour, or a built-in such as a rigid body or a label).
#pragma once

class SceneObject;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& GetObject() const { return *_object; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

private:
    friend class SceneObject;
    SceneObject* _object = nullptr;
    bool _enabled = true;
};
