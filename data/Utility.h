#pragma once

#include "data/ShellCount.h"
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

namespace common::duneforge {
struct RoomData;
} // namespace common::duneforge

class TankModel;

// Helpers shared by every screen: scenes, the debug text, object-tree searches, countdown texts
// and random picks on the engine's seeded source.
class Utility {
public:
    static constexpr const char* loadingSceneName = "00_Loading";
    static constexpr const char* menuSceneName = "01_Menu";
    static constexpr const char* gameplaySceneName = "02_Gameplay";

    static void loadScene(const std::string& sceneName);
    static void loadScene(int sceneIndex);
    static bool isGameplaySceneActive();

    // Logs `s`; with a debug text in the open scene, "clear()" empties it and other texts are appended as a line.
    static void printInDebugText(const std::string& s);

    static void destroyChildren(platform::Transform& parent);
    // Depth-first, the root first, children in order; inactive objects included. Null when none matches.
    static platform::GameObject* FindChildWithName(platform::GameObject& root, const std::string& theName);
    static std::vector<platform::GameObject*> FindChildrenWithTag(platform::GameObject& root, const std::string& tag);
    static void ChangeLayersRecursively(platform::GameObject& root, int layer);

    static bool existsIn(const std::string& obj, std::span<const std::string> parameters);
    // Same year, month, day, hour, minute and second; fractions of a second are ignored.
    static bool EqualsUpToSeconds(platform::DateTime a, platform::DateTime b);

    // "3 روز"
    static std::string timeSpanToStringOnlyDay(platform::TimeSpan span);
    // Total hours, minutes and seconds without zero padding: "26:3:4".
    static std::string timeSpanToString(platform::TimeSpan span);
    // "1 روز و 2:3:4", or "0:5:6" when less than a day is left.
    static std::string timeSpanToStringWithDay(platform::TimeSpan span);

    using WeaponCounts = std::optional<std::vector<std::optional<common::duneforge::WeaponCount>>>;
    using WeaponMap = MessagePack::OrderedMap<std::int32_t, std::int32_t>;
    // Shell id -> count in array order; empty for none. A repeated id keeps its place and takes the
    // later count; null entries are skipped.
    static WeaponMap convertWeaponCountsToDictionary(const WeaponCounts& weaponCounts);
    // The catalogue shell of each id with its count, in map order; ids the catalogue lacks are skipped.
    static std::vector<ShellCount> convertDictionaryToWeaponCounts(const std::optional<WeaponMap>& weapons);

    // Whether an app of that package is installed (never on the desktop); a failure gives false.
    static bool isAppInstalled(const std::string& packageName);
    static void CopyToClipboard(const std::string& s);

    // Splits a battle room's players into tank models, in room order (the left players with side and team
    // -1, then the right ones with +1): the player's own model, the player's teammates and the enemies.
    static void getTanksModelsData(const common::duneforge::RoomData& data, std::vector<TankModel>& enemies,
                                   std::vector<TankModel>& teammates, TankModel& own);

    // True when a uniform integer of 0..99 is at most `probability`.
    static bool trueOrFalse(float probability);

    // A uniformly chosen element. An empty list gives T{} and a critical analytics event.
    template <class T>
    static T getRandomItem(std::span<const T> parameters) {
        if (parameters.empty()) {
            reportEmptyRandomList();
            return T{};
        }
        const int last = static_cast<int>(parameters.size()) - 1;
        return parameters[static_cast<size_t>(platform::Random::shared().rangeInclusive(0, last))];
    }
    template <class T>
    static T getRandomItem(const std::vector<T>& parameters) {
        return getRandomItem(std::span<const T>(parameters));
    }

private:
    static void reportEmptyRandomList();
};
