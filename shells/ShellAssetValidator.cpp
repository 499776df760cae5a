/*
 * Checks shell assets as plain JSON, before any kind is built from them, and returns the problems
 * as text instead of throwing or stopping at the first. validate goes through the name and id,
 * waits, counts, arrays and references in that order; the arrays come after the counts because
 * their length is measured against the largest one. validateAll runs it over a set and supplies
 * the lookup that resolves references inside that set. Apart from the name and id, a field that is
 * absent is accepted.
 */
#include "shells/ShellAssetValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace {

// Arrays that a kind indexes by one of its counts (or reads at least once).
constexpr const char* arrayFields[] = {"xForces", "yForces", "subShellsForceValues", "xPositionsOffet", "deformerSizes"};
// Counts that a kind loops over or divides by.
constexpr const char* countFields[] = {"producingShellsCount", "subShellCount", "shellsCount", "subShellsC", "subShells"};
// Counts that may be zero.
constexpr const char* nonNegativeFields[] = {"bounces"};
constexpr const char* waitFields[] = {"turnChangeTime", "groundDeformingDelay", "hitVfxTime"};

std::string problem(const std::string& asset, const std::string& field, const std::string& what) {
    return fmt::format("Shell asset '{}': field '{}' {}", asset, field, what);
}

// Goes by the stored JSON type, so 3 passes while 3.0, "3" and true do not.
bool isInt(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

} // namespace

const std::vector<ShellAssetValidator::Reference>& ShellAssetValidator::references() {
    static const std::vector<Reference> refs{
        {"subShell", false}, {"fakeSubShell", false}, {"rollerShell", false}, {"revRollerShell", false},
        {"grandParentShell", true}};
    return refs;
}

// Built on the first call and kept, so the returned reference stays valid; the same holds for
// references().
const std::vector<std::string>& ShellAssetValidator::muzzleKinds() {
    static const std::vector<std::string> kinds{"Shell_MachineGun", "Shell_SimpleMachineGun", "Shell_LaserMachinegun",
                                                "Shell_Shotgun"};
    return kinds;
}

std::vector<std::string> ShellAssetValidator::validate(const std::string& assetName, const nlohmann::json& asset,
                                                       const Lookup& lookup) {
    std::vector<std::string> out;
    // Stops here so that a non-object gives one line, without further complaints about its missing
    // kind and id.
    if (!asset.is_object()) {
        out.push_back(fmt::format("Shell asset '{}': not a JSON object", assetName));
        return out;
    }
    const auto kind = asset.find("kind");
    if (kind == asset.end() || !kind->is_string() || kind->get<std::string>().empty())
        out.push_back(problem(assetName, "kind", "must name the kind class"));
    const auto id = asset.find("id");
    if (id == asset.end() || !isInt(*id) || id->get<long long>() < 0)
        out.push_back(problem(assetName, "id", "must be a whole number of 0 or more"));
    // Zero is a valid wait, and fractions are allowed, unlike in the id and the counts.
    for (const char* f : waitFields)
        if (const auto v = asset.find(f); v != asset.end() && (!v->is_number() || v->get<double>() < 0))
            out.push_back(problem(assetName, f, "must be a number of seconds, 0 or more"));

    // The largest valid count and its field name, for the array check below. With shellsCount 3
    // and subShells 5 it ends as 5 and "subShells"; on a tie the field listed first in countFields
    // keeps the name.
    int largestCount = 0;
    std::string countName;
    for (const char* f : countFields) {
        const auto v = asset.find(f);
        if (v == asset.end()) continue;
        if (!isInt(*v) || v->get<long long>() <= 0) {
            out.push_back(problem(assetName, f, "must be a whole number above 0"));
            // A bad count is reported but takes no part in the maximum, so it cannot cause a
            // second complaint about array lengths.
            continue;
        }
        if (v->get<long long>() > largestCount) {
            largestCount = static_cast<int>(v->get<long long>());
            countName = f;
        }
    }
    for (const char* f : nonNegativeFields)
        if (const auto v = asset.find(f); v != asset.end() && (!isInt(*v) || v->get<long long>() < 0))
            out.push_back(problem(assetName, f, "must be a whole number of 0 or more"));
    // Every numeric array is held to the largest count, whichever count its kind really indexes it
    // by. With a count of 5, an xForces of 4 entries is reported and one of 5 or more passes; with
    // no valid count, one entry is enough.
    for (const char* f : arrayFields) {
        const auto v = asset.find(f);
        if (v == asset.end()) continue;
        if (!v->is_array() || v->empty()) {
            out.push_back(problem(assetName, f, "must be a non-empty array"));
            continue;
        }
        // These entries are objects, not numbers, and are exempt from the length check. Only the
        // presence of x and y is tested, not their type.
        const bool objects = std::string_view(f) == "deformerSizes";
        const bool wellFormed = std::all_of(v->begin(), v->end(), [objects](const nlohmann::json& e) {
            return objects ? e.is_object() && e.contains("x") && e.contains("y") : e.is_number();
        });
        if (!wellFormed) out.push_back(problem(assetName, f, objects ? "must hold {x, y} sizes" : "must hold numbers"));
        else if (!objects && largestCount > 0 && static_cast<int>(v->size()) < largestCount)
            out.push_back(problem(assetName, f,
                                  fmt::format("holds {} entries, fewer than '{}' ({})", v->size(), countName, largestCount)));
    }
    for (const Reference& ref : references()) {
        const auto v = asset.find(ref.field);
        if (v == asset.end()) continue;
        if (!v->is_string()) {
            out.push_back(problem(assetName, ref.field, "must name a shell asset"));
            continue;
        }
        const std::string name = v->get<std::string>();
        // An empty string means no reference, which only the fields marked optional may have.
        if (name.empty()) {
            if (!ref.optional) out.push_back(problem(assetName, ref.field, "must name a shell asset"));
            continue;
        }
        // With an empty Lookup, every named reference counts as missing.
        const nlohmann::json* target = lookup ? lookup(name) : nullptr;
        if (!target) {
            out.push_back(problem(assetName, ref.field, fmt::format("names the missing shell asset '{}'", name)));
            continue;
        }
        // A target without a kind yields an empty string here, which matches no muzzle kind; the
        // gap is reported when the target itself is validated.
        const std::string targetKind = target->value("kind", std::string());
        if (std::find(muzzleKinds().begin(), muzzleKinds().end(), targetKind) != muzzleKinds().end())
            out.push_back(problem(assetName, ref.field,
                                  fmt::format("names '{}', a {} that fires from the muzzle and cannot be a sub-shell",
                                              name, targetKind)));
    }
    return out;
}

std::vector<std::string> ShellAssetValidator::validateAll(
    const std::vector<std::pair<std::string, nlohmann::json>>& assets) {
    std::map<std::string, const nlohmann::json*> byName;
    // Holds pointers into the caller's vector, used only during this call. When a name occurs
    // twice, references resolve to the later asset, though both are validated.
    for (const auto& [name, data] : assets) byName[name] = &data;
    const Lookup lookup = [&byName](const std::string& name) -> const nlohmann::json* {
        const auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    };
    std::vector<std::string> out;
    // Problems keep the order of the assets, and within one asset the order of the checks.
    for (const auto& [name, data] : assets)
        for (std::string& p : validate(name, data, lookup)) out.push_back(std::move(p));
    return out;
}
