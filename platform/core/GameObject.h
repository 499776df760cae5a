#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Scene;

// A named object of a scene: a transform in the hierarchy, a tag, a layer, an active flag and components.
class GameObject final : public Object {
public:
    // A new object in the active scene, or under `parent` (and then in the parent's scene).
    static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        attach(std::move(owned));
        return c;
    }

    // Adds a component made elsewhere (a copy, Component::clone).
    Component* addComponent(std::unique_ptr<Component> component) {
        Component* c = component.get();
        attach(std::move(component));
        return c;
    }

    // The first component of the type on this object, or null.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (c->isAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->isAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its parents upwards.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template getComponent<T>()) return c;
        return nullptr;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects of every loaded scene, depth-first from each root in creation order.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string n);
    void attach(std::unique_ptr<Component> c);
    void hierarchyActivityChanged(bool wasActiveInHierarchy);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (c->isAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren(out, includeInactive);
    }

    Transform transform_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool dying_ = false; // its end-of-life hooks are running
    Scene* scene_ = nullptr; // meaningful for roots; children belong to their root's scene
    std::vector<std::unique_ptr<Component>> components_;
};

// Every live component of the type in the loaded scenes (active objects and enabled components only,
// unless asked), in creation order.
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false);

// A copy of the object and its subtree (names, tags, layers, active flags, local transforms, and the
// components that copy themselves, with their references inside the subtree turned to the copies),
// under `parent` when given, else a root of the active scene. Its components wake once it is whole.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

// Marks an object for destruction at the end of this frame (or once `delay` seconds have passed).
void destroy(GameObject* object, float delay = 0);
void destroy(Component* component, float delay = 0);
// Moves the object's root into the scene that survives scene loads.
void dontDestroyOnLoad(GameObject& object);

} // namespace platform

#include "platform/core/Engine.h"

namespace platform {

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine::current().forEachComponent([&](Component& c) {
        if (!includeInactive && !c.isActiveAndEnabled()) return;
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    });
    return out;
}

} // namespace platform
