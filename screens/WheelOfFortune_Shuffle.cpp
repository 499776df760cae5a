/*
 * Shuffles the item list in place and moves the objects' sibling positions along with it.
 */
#include "screens/WheelOfFortune_Shuffle.h"

#include "platform/core/Random.h"

#include <utility>

void WheelOfFortune_Shuffle::start() {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        // Index 0 has nothing below it. As r stays below i otherwise, A B C ends as C A B or B C
        // A.
        const int r = i == 0 ? 0 : platform::Random::shared().rangeInclusive(0, i - 1);
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(r)]);
        if (platform::GameObject* moved = items[static_cast<size_t>(r)].get()) moved->transform().setSiblingIndex(r);
    }
}
