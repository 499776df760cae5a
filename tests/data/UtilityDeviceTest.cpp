/*
 * Checks that copied text reaches the device clipboard and that lookups of absent apps answer
 * false, even without a name.
 */
#include "data/Utility.h"
#include "platform/device/Device.h"

#include <gtest/gtest.h>

namespace {

TEST(UtilityDeviceTest, ClipboardAndInstalledApps) {
    Utility::CopyToClipboard("DF-INVITE-9");
    EXPECT_EQ(platform::Device::clipboardText(), "DF-INVITE-9");
    EXPECT_FALSE(Utility::isAppInstalled("org.telegram.messenger"));
    EXPECT_FALSE(Utility::isAppInstalled(""));
}

} // namespace
