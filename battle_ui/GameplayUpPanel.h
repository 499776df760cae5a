#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <optional>

namespace platform {
class RectTransform;
}

// The battle's top panel: the turn indicator and the four avatar slots, laid out for one or two
// tanks a side when the scene starts.
class GameplayUpPanel : public platform::Component {
public:
    platform::Ref<platform::RectTransform> turn;
    platform::Ref<platform::RectTransform> right1;
    platform::Ref<platform::RectTransform> right2;
    platform::Ref<platform::RectTransform> left1;
    platform::Ref<platform::RectTransform> left2;

    struct Place {
        bool shown = true;
        float scale = 1;
        platform::Vector2 position;
    };
    struct Layout {
        Place turn, right1, left1, right2, left2;
    };
    // The layout for a team size; nothing for a size other than one or two.
    static std::optional<Layout> layoutFor(int eachTeamPlayerCount);
    void apply(int eachTeamPlayerCount);

protected:
    void start() override;
};
