#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiActionCall.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Named operations of one screen instance, on the instance's root object: the controls below it call
// these before the ones bound for every screen (UiActions). The bindings end with the object.
class UiActionTable : public Component {
public:
    // The table on the object, added when it has none.
    static UiActionTable& of(GameObject& object);

    void bind(std::string name, std::function<void()> action);
    void bind(std::string name, UiActionHandler action);
    void unbind(std::string_view name);
    bool isBound(std::string_view name) const;
    // False when the name is not bound here.
    bool run(std::string_view name, const UiActionCall& call) const;

private:
    std::map<std::string, UiActionHandler, std::less<>> actions_;
};

} // namespace platform
