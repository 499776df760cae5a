#pragma once

namespace platform {
class GameObject;
}

// The windows of the menu's tabs: a tab's popups and pop-over panels.
class MenuWindows {
public:
    // Binds the window's own "close" action: it hides the window.
    static void bindClose(platform::GameObject& window);
    // Moves the window from its tab onto the scene's top canvas (the tab's topmost parent), so that it
    // opens over whichever tab is shown; it stays where it is when the tab has no parent.
    static void liftToTop(platform::GameObject& window, platform::GameObject& tab);
};
