#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

// Checks a shell kind asset for values that would break its kind in flight: a missing kind name or
// id, force or offset arrays that are empty or shorter than the count that indexes them, counts of
// zero or less, negative waits, sub-shell references to no asset, and a kind that fires from the
// muzzle named as another kind's sub-shell. Each problem is one line naming the asset and the field.
class ShellAssetValidator {
public:
    // Finds another asset by name (null when there is none).
    using Lookup = std::function<const nlohmann::json*(const std::string& assetName)>;

    // The fields naming a sub-shell asset, and whether an empty name is allowed.
    struct Reference {
        const char* field;
        bool optional;
    };
    static const std::vector<Reference>& references();
    // Kinds that read the fired shell's muzzle record, which sub-shells never have.
    static const std::vector<std::string>& muzzleKinds();

    // Every problem of one asset; empty when it is sound.
    static std::vector<std::string> validate(const std::string& assetName, const nlohmann::json& asset,
                                             const Lookup& lookup);
    // Every problem of a set of assets (references resolved within the set), in order.
    static std::vector<std::string> validateAll(const std::vector<std::pair<std::string, nlohmann::json>>& assets);
};
