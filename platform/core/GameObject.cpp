/*
 * Carries out the hierarchy side of game objects by walking their transforms, and leaves creation,
 * registration and destruction to the current Engine, which must therefore exist. A change of the
 * active flag is compared with the state before it, and if the effective state differs, the
 * components of the whole subtree are refreshed. Lookups by name or tag share one depth-first walk
 * over the active scene and then the persistent one. Copying builds the new tree under an inactive
 * holder, remaps its references, and then moves it to its real parent.
 */
#include "platform/core/GameObject.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {

// Returns the first match, parents before children. An inactive object hides its whole subtree,
// since no descendant of it can be active.
GameObject* findDepthFirst(GameObject& o, const std::function<bool(GameObject&)>& match) {
    if (!o.isAlive() || !o.activeInHierarchy()) return nullptr;
    if (match(o)) return &o;
    for (Transform* child : o.transform().children())
        if (GameObject* hit = findDepthFirst(child->gameObject(), match)) return hit;
    return nullptr;
}

// The active scene comes first, so on a duplicate name or tag its object wins over one in the
// persistent scene.
void forEachLoadedRoot(const std::function<void(GameObject&)>& visit) {
    Engine& e = Engine::current();
    for (GameObject* root : e.rootsOf(e.activeScene())) visit(*root);
    for (GameObject* root : e.rootsOf(e.persistentScene())) visit(*root);
}

} // namespace

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
    return Engine::current().createObject(std::move(name), parent);
}

// Climbs to the root because a child's own scene_ is not kept up to date; the root's must be set.
Scene& GameObject::scene() const {
    const GameObject* root = this;
    while (root->transform_.parent()) root = &root->transform_.parent()->gameObject();
    return *root->scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the flag changes. Under an inactive parent the result is false both
    // before and after, so switching the child on notifies no component yet.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    hierarchyActivityChanged(was);
}

void GameObject::hierarchyActivityChanged(bool wasActiveInHierarchy) {
    if (!isAlive() || activeInHierarchy() == wasActiveInHierarchy) return;
    Engine& engine = Engine::current();
    const bool deactivated = wasActiveInHierarchy;
    // Components may add components or children while being enabled; walk by index.
    std::vector<GameObject*> tree{this};
    // Lists parents before children and is complete before any component is refreshed, so children
    // added by a component meanwhile are not visited here.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform_.children()) tree.push_back(&child->gameObject());
    for (GameObject* o : tree) {
        // The size is read again on each pass, so components added during a refresh are reached
        // too.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (deactivated) engine.stopRoutinesOf(c);
            engine.refreshComponent(c);
        }
    }
}

// The owner and the list entry are set before registration, so the engine receives a component
// that can already reach its object.
void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Engine::current().registerComponent(ref);
}

GameObject* GameObject::find(std::string_view name) {
    GameObject* hit = nullptr;
    forEachLoadedRoot([&](GameObject& root) {
        if (!hit) hit = findDepthFirst(root, [&](GameObject& o) { return o.name == name; });
    });
    return hit;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    GameObject* hit = nullptr;
    forEachLoadedRoot([&](GameObject& root) {
        if (!hit) hit = findDepthFirst(root, [&](GameObject& o) { return o.tag == tag; });
    });
    return hit;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    forEachLoadedRoot([&](GameObject& root) {
        findDepthFirst(root, [&](GameObject& o) {
            if (o.tag == tag) out.push_back(&o);
            // Reporting no match keeps the walk going, so it collects the tagged objects instead
            // of ending at the first.
            return false;
        });
    });
    return out;
}

namespace {

// Copies one object and then its live children recursively, recording each original and its copy
// in the map. A component whose clone() returns null is left out of the copy.
GameObject* copyTree(const GameObject& original, Transform* parent, CloneMap& map) {
    GameObject* copy = GameObject::create(original.name, parent);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->setActive(original.activeSelf());
    Transform& t = copy->transform();
    t.setLocalPosition(original.transform().localPosition());
    t.setLocalRotation(original.transform().localRotation());
    t.setLocalScale(original.transform().localScale());
    map.add(original, *copy);
    for (const auto& c : original.components())
        if (c->isAlive())
            if (auto cloned = c->clone()) copy->addComponent(std::move(cloned));
    for (Transform* child : original.transform().children())
        if (child->gameObject().isAlive()) copyTree(child->gameObject(), &copy->transform(), map);
    return copy;
}

} // namespace

GameObject* instantiate(const GameObject& original, Transform* parent) {
    // Built under an inactive holder, so that nothing wakes before its references are remapped.
    GameObject* holder = GameObject::create("(copy)");
    holder->setActive(false);
    CloneMap map;
    GameObject* copy = copyTree(original, &holder->transform(), map);
    std::vector<GameObject*> tree{copy};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
    // Runs after the whole tree is built, because a component may refer to an object that is
    // copied later than itself.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components().size(); ++i) o->components()[i]->remapReferences(map);
    // Leaving the inactive holder is what lets the copy become active, so this has to follow the
    // remapping. The holder is destroyed once the copy is out of it.
    copy->transform().setParent(parent, false);
    destroy(holder);
    return copy;
}

void destroy(GameObject* object, float delay) {
    if (object) Engine::current().requestDestroy(*object, delay);
}

void destroy(Component* component, float delay) {
    if (component) Engine::current().requestDestroy(*component, delay);
}

void dontDestroyOnLoad(GameObject& object) { Engine::current().moveToPersistentScene(object); }

} // namespace platform
