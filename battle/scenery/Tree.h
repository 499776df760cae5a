#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include "platform/core/Ref.h"

#include <string>
#include <vector>

// A tree that an explosion breaks: it disappears and leaves a short-lived break effect.
class Tree : public platform::Component {
public:
    static constexpr float effectLifetime = 5;

    // Its own break effect (an object template); empty to use the map's.
    std::string destroyVfx;
    platform::Vector2 destroyVfxOffset;

    void destroyTree(const std::string& mapDestroyVfx);

    // Breaks every remaining tree of the list within `radius` of the explosion.
    static void breakInRange(const std::vector<platform::Ref<Tree>>& trees, platform::Vector2 explosion, int radius,
                             const std::string& mapDestroyVfx);
    // The trees among the children of a placed template.
    static std::vector<platform::Ref<Tree>> treesOf(platform::GameObject* placed);
};
