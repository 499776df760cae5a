/*
 * Checks the connector's two static helpers for describing a device, its screen size and its name,
 * against tables of inputs and expected results.
 */
#include "net/NewNetworkConnector.h"

#include <gtest/gtest.h>

namespace {

// No root is taken: 1920x1080 at 96 gives 20² + 11.25² = 526.56, rounded to 527. A density of 0
// gives 0.
TEST(ConnectorFormulasTest, DiameterIsTheRoundedSquaredDiagonalInInches) {
    struct Case {
        int w, h;
        float dpi;
        int diameter;
    };
    const Case cases[] = {
        {1920, 1080, 96, 527},  // 400 + 126.5625
        {1080, 2340, 420, 38},  // 6.61 + 31.04 = 37.65
        {720, 1280, 320, 21},   // 5.0625 + 16
        {100, 100, 0, 0},       // an unknown density
        {0, 0, 160, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(NewNetworkConnector::getDiameter(k.w, k.h, k.dpi), k.diameter) << k.w << "x" << k.h << "@" << k.dpi;
}

// Dropped characters leave nothing behind and the result is not trimmed, so the Persian name keeps
// both its spaces.
TEST(ConnectorFormulasTest, DeviceNameKeepsAsciiLettersDigitsSpacesAndHyphens) {
    const std::pair<const char*, const char*> cases[] = {
        {"Galaxy A52 (SM-A525F)", "Galaxy A52 SM-A525F"},
        {"Pixel_7 Pro!", "Pixel7 Pro"},
        {"Café-Phone", "Caf-Phone"},
        {"گوشی من 2", "  2"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NewNetworkConnector::getDeviceName(in), out) << in;
}

} // namespace
