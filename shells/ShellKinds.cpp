#include "shells/ShellKinds.h"

#include "platform/core/Log.h"
#include "shells/Shell_Default.h"

#include <map>

namespace {

template <class Kind>
void add(const char* name) {
    AbsShell::registerKind(name, [] { return std::make_shared<Kind>(); });
}

} // namespace

void ShellKinds::registerAll() {
    add<Shell_Default>("Shell_Default");
}

std::shared_ptr<ShellKind> ShellKinds::behaviourOf(const std::shared_ptr<AbsShell>& asset) {
    if (!asset) return nullptr;
    if (auto kind = std::dynamic_pointer_cast<ShellKind>(asset)) return kind;
    // One stand-in per asset, kept for the run so it stays shared like the asset.
    static std::map<const AbsShell*, std::pair<std::weak_ptr<AbsShell>, std::shared_ptr<ShellKind>>> standIns;
    auto& entry = standIns[asset.get()];
    if (entry.first.lock() != asset || !entry.second) {
        platform::Log::errorf("Shell asset '{}': kind '{}' has no behaviour; it flies as the plain shell",
                              asset->assetName, asset->kind);
        auto plain = std::make_shared<Shell_Default>();
        static_cast<AbsShell&>(*plain) = *asset;
        entry = {asset, plain};
    }
    return entry.second;
}
