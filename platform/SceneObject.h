// SceneObject: a named object of a scene with its transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Quat.h"
#include "platform/Vec3.h"

class SceneHost;

class SceneObject {
public:
    SceneObject(SceneHost& host, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    SceneHost& GetHost() const { return *_host; }

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // The object's own flag.
    bool IsActiveSelf() const { return _active; }
    // True when the object and all its parents are active.
    bool IsActive() const;
    void SetActive(bool active) { _active = active; }

    // Transform. World values are composed through the parents; local values are the object's own.
    Vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position) { _localPosition = position; }
    Quat GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation) { _localRotation = rotation.Normalized(); }
    Vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale) { _localScale = scale; }

    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    Quat GetRotation() const;
    void SetRotation(Quat rotation);
    Vec3 GetEulerAngles() const { return GetRotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    // Maps a point from this object's local frame to the world.
    Vec3 TransformPoint(Vec3 local) const;
    // The scale of the object in the world, ignoring rotation of the parents.
    Vec3 GetLossyScale() const;

    SceneObject* GetParent() const { return _parent; }
    // Keeps the local transform; the world transform follows the new parent.
    void SetParent(SceneObject* parent);
    const std::vector<SceneObject*>& GetChildren() const { return _children; }
    // The first object of that name among the children, depth first, or null.
    SceneObject* FindChild(std::string_view name) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        static_cast<Component&>(added)._object = this;
        _components.push_back(std::move(component));
        TellHostOfNewComponent();
        return added;
    }

    // The first component of that type on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The first component of that type on this object or, failing that, on its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // The first component of that type on this object or, depth first, on its children.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const SceneObject* child : _children) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return _components; }

private:
    void TellHostOfNewComponent();

    SceneHost* _host;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _active = true;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};
