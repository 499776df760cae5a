#pragma once

#include <string>

// The battle HUD's face to the screens below it (the result screen, the shell picker). The battle HUD
// implements it and registers itself while its scene runs; `BattleHub::current()` is null outside
// the battle scene.
class BattleHub {
public:
    virtual ~BattleHub() = default;

    // The HUD's failure panel with a fixed text or the server's message.
    virtual void showFailurePanel(const std::string& message) = 0;
    // The panel that asks whether to resign and leave the battle.
    virtual void showAreYouSureToQuitGamePanel() {}
    // The HUD's loading cover; `show` false hides it.
    virtual void showorHideLoading(bool show) { (void)show; }
    // The result screen's not-enough-tickets panel (a new match from the battle scene lacks tickets).
    virtual void showNotEnoughTicketPanel() {}

    static BattleHub* current() { return s_current; }
    static void setCurrent(BattleHub* hub) { s_current = hub; }
    // Clears the registration only when `hub` is still the registered one.
    static void clearCurrent(const BattleHub* hub) {
        if (s_current == hub) s_current = nullptr;
    }

private:
    static inline BattleHub* s_current = nullptr;
};
