/*
 * Gathers the device's facts from the system and the device layer on first use and keeps them.
 * setCurrent overwrites the kept facts; called before the first use, it prevents the gathering
 * altogether.
 */
#include "net/DeviceFacts.h"

#include "platform/device/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/format.h>

#include <optional>

namespace {

DeviceFacts gather() {
    DeviceFacts f;
    utsname u{};
    if (uname(&u) == 0) {
        f.model = u.machine;
        f.operatingSystem = fmt::format("{} {}", u.sysname, u.release);
    }
    char host[256] = {};
    // One byte less than the buffer is offered, so a cut-off name still ends in the zero set
    // above.
    if (gethostname(host, sizeof host - 1) == 0) f.name = host;
    f.uniqueIdentifier = platform::Device::uniqueIdentifier();
    const auto screen = platform::Device::screen();
    f.screenWidth = screen.width;
    f.screenHeight = screen.height;
    f.screenDpi = screen.dpi;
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
