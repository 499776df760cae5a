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
        std::string url;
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
        {"https://a.example:8443/p?q=1#f", Device::LinkRule::HttpsOnly, true},
        {"https://fa.wikipedia.org/wiki/تانک", Device::LinkRule::HttpsOnly, true},
        {"https://user:pass@evil.example/", Device::LinkRule::HttpsOnly, false},
        {"https://good.example@evil.example/", Device::LinkRule::HttpsOnly, false},
        {"https://evil.example\\@good.example/", Device::LinkRule::HttpsOnly, false},
        {"https://evil.example\\good", Device::LinkRule::HttpsOnly, false},
        {"https:///etc/passwd", Device::LinkRule::HttpsOnly, false},
        {"https://:443/", Device::LinkRule::HttpsOnly, false},
        {"https://a..example/", Device::LinkRule::HttpsOnly, false},
        {"https://a.example:99999/", Device::LinkRule::HttpsOnly, false},
        {"https://a_b.example/", Device::LinkRule::HttpsOnly, false},
        {"https://a.example/\xe2\x80\x8bx", Device::LinkRule::HttpsOnly, false},      // zero-width space
        {"https://a.exam\xe2\x80\x8bple/", Device::LinkRule::HttpsOnly, false},       // ... in the host
        {"https://a.example/\xe2\x80\xaegnp.exe", Device::LinkRule::HttpsOnly, false}, // right-to-left override
        {"https://a.example/\xe2\x80\xa8x", Device::LinkRule::HttpsOnly, false},      // line separator
        {"https://a.example/\xc2\x85x", Device::LinkRule::HttpsOnly, false},           // next line
        {"https://a.example/\xffx", Device::LinkRule::HttpsOnly, false},                // not UTF-8
        {"mailto:a@b.example?body=x\xe2\x80\xa8y", Device::LinkRule::HttpsOrMailto, false},
        {"https://a.example/" + std::string(Device::MaxLinkLength, 'a'), Device::LinkRule::HttpsOnly, false},
        {"https://a.example/" + std::string(200 * 1024, 'a'), Device::LinkRule::HttpsOnly, false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 80));
        opened.clear();
        EXPECT_EQ(Device::openURL(c.url, c.rule), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    EXPECT_TRUE(log.contains("Refused to open the link \"http://example.com\""));
    EXPECT_TRUE(log.contains("Refused to open the link \"https://a.example/\\u2028x\"")) << "escaped in the log";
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
