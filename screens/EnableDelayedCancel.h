#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// On a loading panel: each time the panel is shown its cancel control `go` hides and comes back
// `delay` seconds later. A caller that wants the control at once calls Activate() after showing the panel.
class EnableDelayedCancel : public platform::Component {
public:
    platform::Ref<platform::GameObject> go;
    float delay = 0;

    // Shows `go` now.
    void Activate();

protected:
    void onEnable() override;

private:
    platform::RoutineHandle pending_{};
};
