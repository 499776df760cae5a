#include "LogCapture.h"

#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::Device;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { Device::setLinkOpener({}); }

    std::vector<std::string> opened;
};

TEST_F(DeviceTest, OnlyHttpsLinksAndMailtoWhereAllowedAreOpened) {
    struct Case {
        const char* url;
        Device::LinkRule rule;
        bool opens;
    };
    const Case cases[] = {
        {"https://t.me/duneforge", Device::LinkRule::HttpsOnly, true},
        {"HTTPS://instagram.com/duneforge", Device::LinkRule::HttpsOnly, true},
        {"http://example.com", Device::LinkRule::HttpsOnly, false},
        {"https://", Device::LinkRule::HttpsOnly, false},
        {"https://a.com/x y", Device::LinkRule::HttpsOnly, false},
        {"https://a.com/\nx", Device::LinkRule::HttpsOnly, false},
        {"file:///etc/passwd", Device::LinkRule::HttpsOrMailto, false},
        {"javascript:alert(1)", Device::LinkRule::HttpsOrMailto, false},
        {"intent://scan/#Intent;end", Device::LinkRule::HttpsOnly, false},
        {"-https://a.com", Device::LinkRule::HttpsOnly, false},
        {"mailto:support@duneforge.game?subject=Hi%20there", Device::LinkRule::HttpsOnly, false},
        {"mailto:support@duneforge.game?subject=Hi%20there", Device::LinkRule::HttpsOrMailto, true},
        {"mailto:", Device::LinkRule::HttpsOrMailto, false},
        {"", Device::LinkRule::HttpsOrMailto, false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(Device::openURL(c.url, c.rule), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    EXPECT_TRUE(log.contains("Refused to open the link \"http://example.com\""));
}

TEST_F(DeviceTest, ClipboardAndShareWithoutAWindow) {
    LogCapture log;
    Device::setClipboardText("INVITE42");
    EXPECT_EQ(Device::clipboardText(), "INVITE42");
    Device::shareText("Duneforge", "بیا با هم بازی کنیم https://example.com", "");
    EXPECT_EQ(Device::clipboardText(), "بیا با هم بازی کنیم https://example.com");
    EXPECT_TRUE(log.contains("Share \"Duneforge\""));
    EXPECT_FALSE(Device::isAppInstalled("org.telegram.messenger"));
}

TEST_F(DeviceTest, TheIdentifierIsStableAndHidesTheMachineId) {
    Device::setUniqueIdentifierForTests("");
    const std::string id = Device::uniqueIdentifier();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::uniqueIdentifier(), id);
    std::string machineId;
    if (std::ifstream("/etc/machine-id") >> machineId) {
        EXPECT_EQ(id.find(machineId.substr(0, 16)), std::string::npos);
    }
    Device::setUniqueIdentifierForTests("fixed");
    EXPECT_EQ(Device::uniqueIdentifier(), "fixed");
    Device::setUniqueIdentifierForTests("");
}

TEST_F(DeviceTest, TheHeadlessScreenIsTheConfiguredOne) {
    Device::setHeadlessScreen({1920, 1080, 320});
    const auto s = Device::screen();
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    EXPECT_EQ(s.dpi, 320);
    Device::setHeadlessScreen({});
}

} // namespace
