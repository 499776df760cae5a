#pragma once

#include "screens/RewardItem.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <functional>
#include <vector>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

// The reward fly-out of the chest screens: the items of a reward leave one point (the chest) one by one
// or all at once, each from a small scale to full size, to the places marked by the children of
// `places` (item k to child k). Items beyond the markers go on along the row with the last markers'
// spacing. The routine runs on this component and ends with it.
class RewardFlyOut : public platform::Component {
public:
    struct Timeline {
        bool waitFrame = false;  // one frame before anything
        float startDelay = 0;    // seconds before the first item
        float interval = 0;      // seconds after each item; 0 sends them all out in one frame
        float moveDuration = 0.8f;
        float scaleDuration = 0.4f;
        float startScale = 0.1f;
    };
    // The copy of one item under `parent` (a template filled with the picture and the amount); null
    // skips the item.
    using ItemFactory = std::function<platform::GameObject*(const RewardItem& item, platform::Transform& parent)>;

    static constexpr const char* ItemLayout = "Screens/RewardItem";
    // The row's step beyond the markers when fewer than two mark it.
    static constexpr platform::Vector2 ExtraPlaceStep{-140, 0};

    platform::Ref<platform::GameObject> itemsParent;
    platform::Ref<platform::GameObject> places;
    ItemFactory makeItem = &RewardFlyOut::makeFromLayout;
    // After each item has started (its sound), with its number.
    std::function<void(int k)> onItem;

    // Starts the items from the world point `from`; `onDone` runs after the last item (and its interval).
    platform::RoutineHandle play(std::vector<RewardItem> items, platform::Vector2 from, Timeline timeline,
                                 std::function<void()> onDone = {});
    // The world point of place k.
    platform::Vector2 placeOf(int k) const;
    // The items made so far, in order.
    const std::vector<platform::Ref<platform::GameObject>>& items() const { return made_; }

    // The chest screen's own item templates (scene objects, usually hidden), one per kind.
    struct Templates {
        platform::Ref<platform::GameObject> coin{}, gem{}, ticket{}, shell{};
    };
    // Items that are copies of the templates: the shell's menu picture in the copy's first image
    // (shells only) and the amount as a plain number in its first label.
    static ItemFactory copiesOf(Templates templates);

    // The default item: the layout ItemLayout with the resource's icon or the shell's menu picture in
    // "Icon" and the amount as a plain number in "Amount".
    static platform::GameObject* makeFromLayout(const RewardItem& item, platform::Transform& parent);

private:
    platform::Routine run(std::vector<RewardItem> items, platform::Vector2 from, Timeline timeline,
                          std::function<void()> onDone);
    void launch(const RewardItem& item, int k, platform::Vector2 from, const Timeline& timeline);

    std::vector<platform::Ref<platform::GameObject>> made_;
};
