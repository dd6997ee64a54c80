// Transform composition and parenting of scene objects.
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/SceneHost.h"

// World transforms are not cached: reads climb the parent chain and compose local values, while
// the world setters convert back through the parent and store only local ones. Parent and child
// links are raw pointers that SetParent and the destructor keep in step; only components are
// owned. Destroying an object therefore leaves its children alive as top-level objects.
SceneObject::SceneObject(SceneHost& host, std::string name)
    : _host(&host), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first: a behaviour's destructor may still look at its object.
    _components.clear();
    // Takes this object out of its parent's child list, which would otherwise keep a dangling
    // pointer.
    SetParent(nullptr);
    for (SceneObject* child : _children) {
        child->_parent = nullptr;
    }
}

void SceneObject::TellHostOfNewComponent() {
    _host->ComponentAdded(*this);
}

bool SceneObject::IsActive() const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_active) {
            return false;
        }
    }
    return true;
}

Vec3 SceneObject::GetPosition() const {
    if (_parent == nullptr) {
        return _localPosition;
    }
    return _parent->TransformPoint(_localPosition);
}

void SceneObject::SetPosition(Vec3 position) {
    if (_parent == nullptr) {
        _localPosition = position;
        return;
    }
    // Undoes TransformPoint in reverse order: translation, rotation, then scale. With an unrotated
    // parent at x = 10 and scale 2, world x = 14 gives 4, then local x = 2.
    Vec3 relative = _parent->GetRotation().Inverse().Rotate(position - _parent->GetPosition());
    Vec3 scale = _parent->GetLossyScale();
    // A zero scale flattens that axis, so no local value can be recovered; 0 avoids storing an
    // infinity or NaN.
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    _localPosition = {divide(relative.x, scale.x), divide(relative.y, scale.y),
                      divide(relative.z, scale.z)};
}

Quat SceneObject::GetRotation() const {
    if (_parent == nullptr) {
        return _localRotation;
    }
    // Renormalizing stops rounding errors from building up down the chain; Inverse only negates x,
    // y and z, which needs unit length.
    return (_parent->GetRotation() * _localRotation).Normalized();
}

void SceneObject::SetRotation(Quat rotation) {
    if (_parent == nullptr) {
        SetLocalRotation(rotation);
        return;
    }
    SetLocalRotation(_parent->GetRotation().Inverse() * rotation);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    return GetPosition() + GetRotation().Rotate(Vec3::Scale(GetLossyScale(), local));
}

Vec3 SceneObject::GetLossyScale() const {
    if (_parent == nullptr) {
        return _localScale;
    }
    return Vec3::Scale(_parent->GetLossyScale(), _localScale);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : _children) {
        if (child->GetName() == name) {
            return child;
        }
        // Searches this child's whole subtree before moving on to the next sibling.
        if (SceneObject* found = child->FindChild(name)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) {
        return;
    }
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
}
