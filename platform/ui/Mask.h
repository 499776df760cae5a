#pragma once

#include "platform/core/Component.h"

namespace platform {

// Clips the drawing and the touches of the element's children to its rectangle (the screen-aligned
// bounds of it).
class Mask : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<Mask>(*this); }
};

} // namespace platform
