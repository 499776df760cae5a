#pragma once

#include <functional>
#include <string>

// The menu scene controller's face to the screens below it (chests, missions, events, the result
// screen's follow-ups). The menu controller implements it and registers itself while its scene runs;
// a lower screen that needs the menu's shared panels asks `MenuHub::current()`, which is null outside
// the menu scene.
class MenuHub {
public:
    virtual ~MenuHub() = default;

    // The shared loading cover; `show` false hides it.
    virtual void showOrHideLoading(bool show) = 0;
    // The success-or-failure panel with a fixed text or the server's message.
    virtual void showSuccessOrFailurePanel(bool success, const std::string& message) = 0;
    // OK of the reward panel: the status bar counts up to the account's new amounts.
    virtual void OkInPurchaseSuccededPanel() = 0;

    // The settings drop-down of the top bar: whether it is down, and a press of its button (which
    // closes it when it is down). A menu without the drop-down never has it down.
    virtual bool isDropdownPanelDown() const { return false; }
    virtual void pressOpenDropdownButton() {}
    // The panel that asks whether to leave the game.
    virtual void showAreYouSureToExitPanel() {}

    static MenuHub* current() { return s_current; }
    static void setCurrent(MenuHub* hub) { s_current = hub; }
    // Clears the registration only when `hub` is still the registered one.
    static void clearCurrent(const MenuHub* hub) {
        if (s_current == hub) s_current = nullptr;
    }

private:
    static inline MenuHub* s_current = nullptr;
};
