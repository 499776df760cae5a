/*
 * Plugs the placeholder overlay into a simulated Tapsell network as its presenter and plays one
 * video through it. The overlay counts down, then offers a close button, and tapping that reports
 * the reward and the close to the adapter's caller. It also removes the overlay.
 */
#include "UiFixture.h"

#include "platform/sdk/SimulatedTapsellSdk.h"
#include "platform/ui/Text.h"
#include "services/AdPlaceholderOverlay.h"
#include "services/TapsellAdManager.h"

namespace {

class AdPlaceholderOverlayTest : public UiFixture {};

TEST_F(AdPlaceholderOverlayTest, ThePlaceholderClosesAfterAFewSecondsAndTheVideoCountsAsWatched) {
    TapsellAdManager::_responseId.clear();
    auto sdk = std::make_shared<platform::SimulatedTapsellSdk>();
    sdk->network().presenter = AdPlaceholderOverlay::present;
    auto tapsell = std::make_shared<TapsellAdManager>(sdk);
    tapsell->initialize("key", "video", "interstitial", false);
    engine->stepSeconds(1.1);
    ASSERT_TRUE(tapsell->isVideoAdReady());

    std::vector<std::string> ends;
    tapsell->showVideoAd([&](bool rewarded, const std::string& service) {
        ends.push_back((rewarded ? "rewarded " : "not rewarded ") + service);
    });
    engine->step();
    platform::GameObject* overlay = platform::GameObject::find("AdPlaceholder");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(child(*overlay, "Panel/Network").getComponent<platform::Text>()->text(), "Tapsell");
    auto& close = child(*overlay, "Panel/Close");
    EXPECT_FALSE(close.activeSelf());
    engine->stepSeconds(2);
    // The count starts from five: after 2 s it reads 3, and the later 3.1 s step reaches 5.1 s,
    // when closing is allowed.
    EXPECT_EQ(child(*overlay, "Panel/Countdown").getComponent<platform::Text>()->text(), "3");
    // Calls the handler directly, since the hidden button cannot be tapped; the handler itself has
    // to refuse an early close.
    overlay->getComponent<AdPlaceholderOverlay>()->closeClicked(); // not yet offered: nothing
    EXPECT_TRUE(ends.empty());
    engine->stepSeconds(3.1);
    ASSERT_TRUE(close.activeSelf());
    tap(close);
    engine->step();
    EXPECT_EQ(ends, (std::vector<std::string>{"rewarded Tapsell", "not rewarded Tapsell"}));
    EXPECT_EQ(platform::GameObject::find("AdPlaceholder"), nullptr);
}

} // namespace
