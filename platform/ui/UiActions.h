#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Named operations that layout data binds to buttons, toggles and sliders ("UIManagerMenu.openShop").
// A screen binds its public operations when it starts; a press of a control bound to a name that is
// not bound runs nothing and logs an error.
class UiActions {
public:
    static void bind(std::string name, std::function<void()> action);
    static void unbind(std::string_view name);
    static bool isBound(std::string_view name);
    // False (with an error line) when the name is not bound.
    static bool invoke(std::string_view name);
    static void clear();
};

} // namespace platform
