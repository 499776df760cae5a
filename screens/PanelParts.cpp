/*
 * Resolves a path below a panel's root to an object and then to a widget on it. The typed lookups
 * share one template, and a miss at either step gives null, so callers can wire optional parts
 * without checking the layout first.
 */
#include "screens/PanelParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

template <class T>
T* widget(platform::GameObject& root, std::string_view path) {
    platform::GameObject* o = PanelParts::node(root, path);
    return o ? o->getComponent<T>() : nullptr;
}

} // namespace

platform::GameObject* PanelParts::node(platform::GameObject& root, std::string_view path) {
    platform::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

platform::Text* PanelParts::text(platform::GameObject& root, std::string_view path) {
    return widget<platform::Text>(root, path);
}

platform::Button* PanelParts::button(platform::GameObject& root, std::string_view path) {
    return widget<platform::Button>(root, path);
}

platform::InputField* PanelParts::input(platform::GameObject& root, std::string_view path) {
    return widget<platform::InputField>(root, path);
}

void PanelParts::onClick(platform::GameObject& root, std::string_view path, std::function<void()> action) {
    // Adds to the button's listeners and replaces none, so two calls for one path run both actions
    // on a click.
    if (platform::Button* b = button(root, path)) b->onClick.addListener(std::move(action));
}
