/*
 * Sends copies of reward items flying from one point to their places in a row. play starts the run
 * coroutine, which handles the delays and hands each item to launch; launch has makeItem build the
 * copy, puts it at the start point and tweens it to placeOf its number. makeItem is either
 * makeFromLayout or a factory from copiesOf, and both fill in picture and amount. Copies collect
 * in made_, which a later play adds to.
 */
#include "screens/RewardFlyOut.h"

#include "data/GameResourcesHolder.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <string>

namespace {

std::string pictureOf(const RewardItem& item) {
    switch (item.kind) {
    case RewardItem::Kind::Coin: return "Icons/Coin";
    case RewardItem::Kind::Gem: return "Icons/Gem";
    case RewardItem::Kind::Ticket: return "Icons/Ticket";
    case RewardItem::Kind::Shell: break;
    }
    // Only shells need the game data. Without a resources holder, or when the lookup gives null,
    // the path is empty.
    const auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(item.shellId) : nullptr;
    return shell ? shell->spriteInMenu : std::string();
}

} // namespace

platform::GameObject* RewardFlyOut::makeFromLayout(const RewardItem& item, platform::Transform& parent) {
    platform::GameObject* copy = platform::UiLayout::load(ItemLayout, &parent);
    if (!copy) return nullptr;
    if (platform::Transform* icon = copy->transform().find("Icon"))
        if (auto* image = icon->gameObject().getComponent<platform::Image>()) image->setSprite(pictureOf(item));
    if (platform::Transform* amount = copy->transform().find("Amount"))
        if (auto* label = amount->gameObject().getComponent<platform::Text>()) label->setText(std::to_string(item.amount));
    return copy;
}

RewardFlyOut::ItemFactory RewardFlyOut::copiesOf(Templates templates) {
    // The templates are captured by value, so the factory keeps its own Refs after copiesOf
    // returns.
    return [templates](const RewardItem& item, platform::Transform& parent) -> platform::GameObject* {
        const platform::Ref<platform::GameObject>& original = item.kind == RewardItem::Kind::Coin ? templates.coin
                                                              : item.kind == RewardItem::Kind::Gem ? templates.gem
                                                              : item.kind == RewardItem::Kind::Ticket ? templates.ticket
                                                                                                      : templates.shell;
        if (!original) return nullptr;
        platform::GameObject* copy = platform::instantiate(*original, &parent);
        // Templates are usually hidden scene objects, so the copy has to be switched on before it
        // can be seen.
        copy->setActive(true);
        if (item.kind == RewardItem::Kind::Shell)
            if (auto* image = copy->getComponentInChildren<platform::Image>(true)) image->setSprite(pictureOf(item));
        if (auto* label = copy->getComponentInChildren<platform::Text>(true)) label->setText(std::to_string(item.amount));
        return copy;
    };
}

platform::RoutineHandle RewardFlyOut::play(std::vector<RewardItem> items, platform::Vector2 from, Timeline timeline,
                                           std::function<void()> onDone) {
    return startRoutine(run(std::move(items), from, timeline, std::move(onDone)));
}

// Works in world points, as launch moves the copies by world position. Without a places object,
// all items go to this component's own position.
platform::Vector2 RewardFlyOut::placeOf(int k) const {
    if (!places) return transform().position();
    auto* canvas = places->getComponentInParent<platform::Canvas>();
    // The markers' positions come from the layout, so it is brought up to date before they are
    // read.
    if (canvas) canvas->layout();
    const platform::Transform& row = places->transform();
    const int n = row.childCount();
    if (k < n) return row.getChild(k)->position();
    // Beyond the markers: on from the last one, by the last spacing (or the fixed step, in canvas units).
    const platform::Vector2 last = n > 0 ? row.getChild(n - 1)->position() : row.position();
    // With markers at x 0, 100 and 200, place 4 gets step 100 and lands at 200 + 100 * (4 - 2) =
    // 400. A single marker gives no spacing, so the fixed step is scaled from canvas units to
    // world units.
    const platform::Vector2 step = n > 1 ? last - row.getChild(n - 2)->position()
                                         : ExtraPlaceStep * (canvas ? canvas->scaleFactor() : 1.0f);
    // Without markers the row's own position is place 0, so k counts from there and not from the
    // last marker.
    return last + step * static_cast<float>(n > 0 ? k - (n - 1) : k);
}

// The parameters are taken by value because the coroutine keeps them across its waits, when the
// caller's objects may be gone.
platform::Routine RewardFlyOut::run(std::vector<RewardItem> items, platform::Vector2 from, Timeline timeline,
                                    std::function<void()> onDone) {
    if (timeline.waitFrame) co_await platform::nextFrame();
    if (timeline.startDelay > 0) co_await platform::seconds(timeline.startDelay);
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        launch(items[static_cast<std::size_t>(k)], k, from, timeline);
        // The wait follows the last item too: three items at 0.2 s put onDone about 0.6 s after
        // the first launch. onDone does not wait for the tweens, so with interval 0 the items are
        // still moving when it runs.
        if (timeline.interval > 0) co_await platform::seconds(timeline.interval);
    }
    if (onDone) onDone();
}

void RewardFlyOut::launch(const RewardItem& item, int k, platform::Vector2 from, const Timeline& timeline) {
    platform::Transform& parent = itemsParent ? itemsParent->transform() : transform();
    platform::GameObject* copy = makeItem ? makeItem(item, parent) : nullptr;
    // A skipped item still uses up its number, so its place stays empty and onItem is not called
    // for it.
    if (!copy) return;
    made_.push_back(copy);
    platform::Transform& t = copy->transform();
    // Position and scale are set before the tweens start, since those run from the current values.
    t.setPosition(from);
    t.setLocalScale({timeline.startScale, timeline.startScale});
    platform::Tweening::move(t, placeOf(k), timeline.moveDuration);
    platform::Tweening::scale(t, {1, 1}, timeline.scaleDuration);
    if (onItem) onItem(k);
}
