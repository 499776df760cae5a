/*
 * Hides popup windows on their "close" action and moves them to the root of the hierarchy.
 */
#include "menu/MenuWindows.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiActionTable.h"

void MenuWindows::bindClose(platform::GameObject& window) {
    // The Ref is tested when the action runs, as the window may be gone by then.
    platform::UiActionTable::of(window).bind("close", [target = platform::Ref<platform::GameObject>(&window)] {
        if (target) target->setActive(false);
    });
}

void MenuWindows::liftToTop(platform::GameObject& window, platform::GameObject& tab) {
    platform::Transform* top = &tab.transform();
    while (top->parent()) top = top->parent();
    if (top != &tab.transform()) window.transform().setParent(top, false);
}
