/*
 * Breaks trees near an explosion and collects the trees of a placed template. The list holds
 * references, so trees that are already gone are skipped on later explosions.
 */
#include "battle/scenery/Tree.h"

#include "battle/scenery/SceneryTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

void Tree::destroyTree(const std::string& mapDestroyVfx) {
    const std::string& effect = destroyVfx.empty() ? mapDestroyVfx : destroyVfx;
    // With neither a tree nor a map effect, the tree simply disappears.
    if (!effect.empty())
        if (auto* vfx = platform::Resources::instantiate(effect, transform().position() + destroyVfxOffset))
            platform::destroy(vfx, effectLifetime);
    // Destroyed last, since the effect's position is computed from this tree's transform.
    platform::destroy(&gameObject());
}

void Tree::breakInRange(const std::vector<platform::Ref<Tree>>& trees, platform::Vector2 explosion, int radius,
                        const std::string& mapDestroyVfx) {
    for (const auto& tree : trees)
        if (tree && SceneryTemplates::inRange(explosion, tree->transform().position(), radius))
            tree->destroyTree(mapDestroyVfx);
}

std::vector<platform::Ref<Tree>> Tree::treesOf(platform::GameObject* placed) {
    std::vector<platform::Ref<Tree>> out;
    // A null object, as place returns for an empty path, gives an empty list.
    if (placed)
        for (Tree* t : placed->getComponentsInChildren<Tree>()) out.emplace_back(t);
    return out;
}
