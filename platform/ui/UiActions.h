#pragma once

#include "platform/ui/UiActionBinding.h"
#include "platform/ui/UiActionCall.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Named operations that layout data binds to buttons, toggles and sliders ("UIManagerMenu.openShop").
// A screen binds its public operations when it starts, for every screen here, or on its own instance
// (UiActionTable) when several copies of it live at once. A control's call looks for the name in the
// tables of its own object and then of each parent, nearest first, and last here. A call of a name
// that is bound nowhere runs nothing and logs an error.
class UiActions {
public:
    static void bind(std::string name, std::function<void()> action);
    static void bind(std::string name, UiActionHandler action);
    static void unbind(std::string_view name);
    static bool isBound(std::string_view name);
    // False (with an error line) when the name is not bound: the call has no sender here.
    static bool invoke(std::string_view name);
    // From the sender's instance tables up, then here. False (with an error line) when bound nowhere.
    static bool invoke(std::string_view name, const UiActionCall& call);
    // Each binding in order, with its own argument, from `sender`.
    static void invoke(const std::vector<UiActionBinding>& bindings, GameObject* sender, const UiValue& value = {});
    static void clear();
};

} // namespace platform
