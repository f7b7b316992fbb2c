/*
 * Keeps position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain; no world value is cached. The world setters convert through the
 * parent and end in the local setters, which stamp a new version. SetParent, DetachFromParent and
 * SetSiblingIndex keep the parent pointer, the ordered child lists and the scene's root list in
 * step, and raise the shared hierarchy version.
 */
#include "core/scene/transform.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One counter serves all transforms, so a new stamp is higher than every earlier one and stamps of
// different transforms can be compared.
uint64_t lastTransformVersion = 0;
}

Transform::~Transform() = default;

void Transform::Touch() { version_ = ++lastTransformVersion; }

// The largest stamp up to the root, so a parent's change shows without touching its children: own
// stamp 5 under a parent stamped 9 gives 9.
uint64_t Transform::version() const {
    uint64_t v = version_;
    for (Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::DetachFromParent() {
    ++hierarchyVersion_;
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (gameObject() && gameObject()->scene()) {
        gameObject()->scene()->RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // World values are read before detaching, because they depend on the old parent chain.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    ++hierarchyVersion_;
    parent_ = newParent;
    GameObject* object = gameObject();
    if (newParent) {
        newParent->children_.push_back(this);
        if (newParent->gameObject()->scene() != object->scene())
            Engine::Current().MoveToScene(object, newParent->gameObject()->scene());
    } else if (object->scene()) {
        object->scene()->AddRoot(object);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // Works per axis: world scale 6 under parent scale 2 gives local 3. A parent scale near
        // zero cannot be divided out, so the world value is kept.
        auto divide = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    // The scale above is written directly, and without worldPositionStays no setter has run at
    // all, so the new stamp has to come from here.
    Touch();
    // An object without a parent has no inactive ancestor, hence true.
    object->RefreshActiveInHierarchy(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = &children_;
    if (parent_) {
        siblings = &parent_->children_;
        auto it = std::find(siblings->begin(), siblings->end(), this);
        return static_cast<int>(it - siblings->begin());
    }
    if (Scene* scene = gameObject()->scene()) {
        const auto& roots = scene->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase: of 4 siblings 3 remain, so index 9 becomes 3, which is the end
        // of the list.
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    ++hierarchyVersion_;
    if (parent_) {
        move(parent_->children_, this);
    } else if (Scene* scene = gameObject()->scene()) {
        move(scene->roots_, gameObject());
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path returns this transform. The first child of a matching name is taken without going
// back: if two children are named "a" and only the second has a "b", "a/b" returns null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    localRotation_ = value.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale_ = value;
    Touch();
}

// Each ancestor in turn scales, rotates and then moves the point. Local x 1 under an unrotated
// parent at x 10 with scale 2 gives 12.
Vector3 Transform::position() const {
    Vector3 p = localPosition_;
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

// Undoes the ancestors first, from the root down, then this transform's move, rotation and scale
// in that order. World x 12 in a transform at x 10 with scale 2 gives 1. An axis scaled to about
// zero yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 p = localRotation_.Inverse() * (local - localPosition_);
    auto divide = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {divide(p.x, localScale_.x), divide(p.y, localScale_.y), divide(p.z, localScale_.z)};
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (inWorldSpace) {
        SetRotation(delta * rotation());
    } else {
        // Multiplied on the right, the turn is about the transform's own axes; on the left, as
        // above, about the world's.
        SetLocalRotation(localRotation_ * delta);
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& upVector) {
    Vector3 direction = target - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, upVector));
}

}  // namespace engine
