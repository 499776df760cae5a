/*
 * Builds shell objects from JSON: the asset's "kind" picks a factory from one shared map, and the
 * new object is then filled from the same JSON.
 */
#include "data/AbsShell.h"

#include "platform/core/Log.h"

#include <map>

namespace {

std::map<std::string, AbsShell::Factory>& kinds() {
    static std::map<std::string, AbsShell::Factory> registry;
    return registry;
}

} // namespace

void AbsShell::registerKind(const std::string& kind, Factory factory) { kinds()[kind] = std::move(factory); }

void AbsShell::unregisterKind(const std::string& kind) { kinds().erase(kind); }

std::shared_ptr<AbsShell> AbsShell::fromAsset(const std::string& assetName, const nlohmann::json& asset) {
    std::shared_ptr<AbsShell> shell;
    std::string kind;
    if (const auto it = asset.find("kind"); it != asset.end()) JsonRecord::read(*it, kind);
    if (const auto factory = kinds().find(kind); factory != kinds().end() && factory->second) shell = factory->second();
    // Covers an unregistered kind, an empty factory and a factory that returned null, so the
    // pointer can be dereferenced below.
    if (!shell) shell = std::make_shared<AbsShell>();
    shell->assetName = assetName;
    JsonRecord::read(asset, *shell);
    shell->assetData = asset;
    // Runs last, so an override finds the base fields and assetData already set.
    shell->readKindFields(asset);
    return shell;
}
