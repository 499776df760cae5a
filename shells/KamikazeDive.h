#pragma once

#include "platform/core/Component.h"

// The dive of a kamikaze aircraft: every frame its body flies straight at its parent's origin (the
// strike marker's place) at a steady speed. Also the builder of the kamikaze template: a root whose
// child 0 is the aircraft projectile, made from its own template and placed far up and to the side.
class KamikazeDive : public platform::Component {
public:
    static constexpr const char* builderName = "KamikazeStrike";
    static void registerBuilder();

    float speed = 13;

protected:
    void update() override;
};
