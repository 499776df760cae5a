#pragma once

#include "platform/render/Color.h"

#include <string>
#include <string_view>

namespace platform {

// Implemented by components whose own properties an Animator can play (a graphic's colour and alpha,
// an image's fill amount, a sprite). The Animator offers each track's value to every such component of
// the track's object.
class AnimatedProperties {
public:
    virtual ~AnimatedProperties() = default;
    // False when the component has no numeric property of the name.
    virtual bool setAnimatedValue(std::string_view /*property*/, float /*value*/) { return false; }
    // An asset-valued property ("sprite": a sprite path); false when the component has none.
    virtual bool setAnimatedAsset(std::string_view /*property*/, const std::string& /*path*/) { return false; }

protected:
    // "alpha", "color.r", "color.g", "color.b", "color.a" on a colour.
    static bool setColorProperty(Color& color, std::string_view property, float value) {
        if (property == "alpha" || property == "color.a") color.a = value;
        else if (property == "color.r") color.r = value;
        else if (property == "color.g") color.g = value;
        else if (property == "color.b") color.b = value;
        else return false;
        return true;
    }
};

} // namespace platform
