#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// The cancel control of a loading panel: hidden each time the panel shows, shown `delay` seconds later
// (or at once through Activate).
class EnableDelayedCancel : public platform::Component {
public:
    platform::Ref<platform::GameObject> go;
    float delay = 0;

    void Activate();

protected:
    void onEnable() override;
};
