#include "net/DeviceFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <mutex>
#include <optional>

namespace {

// FNV-1a, 64 bits: a stable digest, so the identifier never shows the machine's own id.
std::uint64_t digest(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

DeviceFacts gather() {
    DeviceFacts f;
    utsname u{};
    if (uname(&u) == 0) {
        f.model = u.machine;
        f.operatingSystem = fmt::format("{} {}", u.sysname, u.release);
    }
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) f.name = host;
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    f.uniqueIdentifier = fmt::format("{:016x}", digest("duneforge-device:" + machineId + ":" + f.name));
    return f;
}

std::optional<DeviceFacts>& slot() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

} // namespace

const DeviceFacts& DeviceFacts::current() {
    if (!slot()) slot() = gather();
    return *slot();
}

void DeviceFacts::setCurrent(DeviceFacts facts) { slot() = std::move(facts); }
