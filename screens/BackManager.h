#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class PanelBackScript;

// The scene's back stack: the shown panels that carry a PanelBackScript, in the order they were shown
// (the last is the top). A press of the back key that no other handler takes closes the top panel;
// in the menu the open settings drop-down closes first, and with no panel to close the menu asks
// whether to exit and the battle (but the tutorial) whether to quit.
// Per scene: each new copy takes over `instance` as soon as it is created.
class BackManager : public platform::Component {
public:
    static platform::Ref<BackManager> instance;

    void pushInBackStack(PanelBackScript& panel);
    // Removes the panel wherever it is in the stack.
    void popInBackStack(PanelBackScript& panel);
    // Closes the top panel: nothing while it is locked (`dontDoAnythingOnbackPressed`); otherwise its
    // close events run, then the panel on top after them is hidden when it has `disableOnBackPressed`.
    void closePanelByBackStack();
    // What one press of the back key does.
    void onBackPressed();

    // The live panels, bottom first.
    std::vector<PanelBackScript*> backStack() const;

protected:
    void awake() override;
    void update() override;

private:
    PanelBackScript* top();

    std::vector<platform::Ref<PanelBackScript>> backStack_;
};
