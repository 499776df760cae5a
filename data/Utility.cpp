/*
 * Gives the screens thin wrappers over the engine's scene, device and log calls, plus searches,
 * time texts and conversions of shell counts. The object-tree searches share one recursive walk
 * and differ only in the visitor they pass to it. The two shell conversions chain: the server's
 * list becomes a map of ids, and that map becomes catalogue shells with counts. The class keeps no
 * state of its own, but several results depend on shared objects such as the debug text and the
 * resources holder.
 */
#include "data/Utility.h"

#include "data/DebugTextView.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"

#include <algorithm>
#include <exception>
#include <functional>

using platform::GameObject;

void Utility::loadScene(const std::string& sceneName) { platform::SceneManager::loadScene(sceneName); }

void Utility::loadScene(int sceneIndex) { platform::SceneManager::loadScene(sceneIndex); }

bool Utility::isGameplaySceneActive() { return platform::SceneManager::activeSceneName() == gameplaySceneName; }

void Utility::printInDebugText(const std::string& s) {
    // The log gets the text even when no debug view is open, and also gets the "clear()" command
    // itself.
    platform::Log::info(s);
    DebugTextView* view = DebugTextView::current.get();
    if (!view) return;
    if (s == "clear()") {
        view->clear();
    } else {
        view->appendLine(s);
    }
}

void Utility::destroyChildren(platform::Transform& parent) {
    for (platform::Transform* child : parent.children()) platform::destroy(&child->gameObject());
}

namespace {

// Visits the tree depth-first, the root first; stops when `visit` returns true.
bool walk(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (visit(object)) return true;
    for (platform::Transform* child : object.transform().children()) {
        // A true result passes straight up through every level of the recursion, so no further
        // sibling or parent branch is visited.
        if (walk(child->gameObject(), visit)) return true;
    }
    return false;
}

} // namespace

GameObject* Utility::FindChildWithName(GameObject& root, const std::string& theName) {
    GameObject* found = nullptr;
    // Returning true ends the walk at the first match, so with duplicate names the earliest in
    // depth-first order wins. The root itself can be the result.
    walk(root, [&](GameObject& o) {
        if (o.name != theName) return false;
        found = &o;
        return true;
    });
    return found;
}

std::vector<GameObject*> Utility::FindChildrenWithTag(GameObject& root, const std::string& tag) {
    std::vector<GameObject*> tagged;
    walk(root, [&](GameObject& o) {
        if (o.compareTag(tag)) tagged.push_back(&o);
        // Returning false keeps the walk going, so matches nested below other matches are
        // collected too.
        return false;
    });
    return tagged;
}

void Utility::ChangeLayersRecursively(GameObject& root, int layer) {
    walk(root, [layer](GameObject& o) {
        o.layer = layer;
        return false;
    });
}

bool Utility::existsIn(const std::string& obj, std::span<const std::string> parameters) {
    return std::find(parameters.begin(), parameters.end(), obj) != parameters.end();
}

bool Utility::EqualsUpToSeconds(platform::DateTime a, platform::DateTime b) {
    // Comparing the calendar fields, not the difference, means 10:00:00.9 and 10:00:01.0 count as
    // different although they are 0.1 s apart.
    const auto x = a.civil();
    const auto y = b.civil();
    return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour && x.minute == y.minute &&
           x.second == y.second;
}

std::string Utility::timeSpanToStringOnlyDay(platform::TimeSpan span) { return std::to_string(span.days()) + " روز"; }

std::string Utility::timeSpanToString(platform::TimeSpan span) {
    // The hours part of a span leaves out whole days, so they are added back: 1 day, 2 hours, 3
    // minutes and 4 seconds gives 2 + 24 * 1 = 26, hence "26:3:4".
    return std::to_string(span.hours() + 24 * span.days()) + ":" + std::to_string(span.minutes()) + ":" +
           std::to_string(span.seconds());
}

std::string Utility::timeSpanToStringWithDay(platform::TimeSpan span) {
    // Here the days have their own text, so the hours are not folded together as in
    // timeSpanToString.
    std::string text = span.days() > 0 ? std::to_string(span.days()) + " روز و " : std::string();
    return text + std::to_string(span.hours()) + ":" + std::to_string(span.minutes()) + ":" +
           std::to_string(span.seconds());
}

bool Utility::isAppInstalled(const std::string& packageName) {
    try {
        return platform::Device::isAppInstalled(packageName);
    } catch (const std::exception& e) {
        platform::Log::info(std::string("exception") + e.what());
        return false;
    }
}

void Utility::CopyToClipboard(const std::string& s) { platform::Device::setClipboardText(s); }

bool Utility::trueOrFalse(float probability) {
    const int r = platform::Random::shared().rangeInclusive(0, 99);
    return static_cast<float>(r) <= probability;
}

void Utility::reportEmptyRandomList() { GameAnalyticsScript::reportCritical("Utility.getRandomItem: empty list"); }

Utility::WeaponMap Utility::convertWeaponCountsToDictionary(const WeaponCounts& weaponCounts) {
    WeaponMap map;
    if (!weaponCounts) return map;
    // Ids 5, 7, 5 with counts 1, 2, 9 give 5 -> 9 and then 7 -> 2: counts of a repeated id are
    // replaced, not added.
    for (const auto& entry : *weaponCounts)
        if (entry) map[entry->ID] = entry->Count;
    return map;
}

std::vector<ShellCount> Utility::convertDictionaryToWeaponCounts(const std::optional<WeaponMap>& weapons) {
    std::vector<ShellCount> out;
    // Without the catalogue no id can be resolved, so the result is empty, just as for an absent
    // map.
    if (!weapons || !GameResourcesHolder::instance) return out;
    for (const auto& [shellId, count] : *weapons) {
        if (auto shell = GameResourcesHolder::instance->getShellById(shellId)) out.emplace_back(std::move(shell), count);
    }
    return out;
}
