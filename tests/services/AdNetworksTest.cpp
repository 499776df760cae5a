/*
 * Drives the Deema and Tapsell adapters, and then the manager that chooses between them, against
 * simulated SDKs. A test scripts whether a load fills and which outcomes a show produces at which
 * second, then steps the engine past those moments and compares the recorded callbacks. Script
 * values therefore have to be in place before the load or show that uses them. The adapters
 * differ: Deema stays ready after a finished show, while Tapsell spends the ad and loads another.
 * Tapsell's response ids are static, so they are cleared between tests and between the rounds of
 * the priority test.
 */
#include "../data/AnalyticsFixture.h"

#include "LogCapture.h"

#include "data/VideoAdManager.h"
#include "platform/sdk/SimulatedDeemaSdk.h"
#include "platform/sdk/SimulatedTapsellSdk.h"
#include "services/AdNetworkSetup.h"
#include "services/DeemaAdManager.h"
#include "services/TapsellAdManager.h"

namespace {

using Outcome = platform::SimulatedAdNetwork::Outcome;
using Timeline = platform::SimulatedAdNetwork::Timeline;
using Lines = std::vector<std::string>;

class AdNetworksTest : public AnalyticsFixture {
protected:
    // The ids are static members and outlive the adapters. Without the two clears, an ad loaded in
    // one test could still count as loaded in the next.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        TapsellAdManager::_responseId.clear();
        TapsellAdManager::_interstitialResponseId.clear();
    }
    // Runs for the derived fixture as well, whose SetUp installs the SDKs. Uninstalling first
    // keeps that shared setup from reaching the next test.
    void TearDown() override {
        AdNetworkSetup::uninstall();
        AnalyticsFixture::TearDown();
    }

    // Adds one line per callback, so a comparison with ends checks the number and order of calls
    // as well as the reward flag. The callback captures the fixture, so it may run only while the
    // fixture exists.
    platform::IVideoAd::RewardAction recorder() {
        return [this](bool rewarded, const std::string& service) {
            ends.push_back((rewarded ? "rewarded " : "not rewarded ") + service);
        };
    }

    // The adapters are built from these same objects, so changing a script here changes what an
    // adapter already in use will meet.
    std::shared_ptr<platform::SimulatedDeemaSdk> deemaSdk = std::make_shared<platform::SimulatedDeemaSdk>();
    std::shared_ptr<platform::SimulatedTapsellSdk> tapsellSdk = std::make_shared<platform::SimulatedTapsellSdk>();
    Lines ends;
};

// A fully watched video calls back twice, first with the reward and then without it on closing, so
// a caller must not treat the second call as taking the reward back. An interstitial with the same
// timeline calls back once.
TEST_F(AdNetworksTest, DeemaPreloadsItsVideoAndCallsBackForEveryEndEvent) {
    // Each entry of show is a second, counted from the start of the show, with the outcome
    // delivered then. An empty ends means the callback must not run at all.
    struct Case {
        const char* name;
        bool fill;
        Timeline show;
        bool interstitial;
        Lines ends;
    };
    const std::vector<Case> cases = {
        {"completed then dismissed", true, {{0, Outcome::Opened}, {5, Outcome::Completed}, {5, Outcome::Closed}}, false,
         {"rewarded Deema", "not rewarded Deema"}},
        {"closed early", true, {{0, Outcome::Opened}, {2, Outcome::Closed}}, false, {"not rewarded Deema"}},
        {"play request cancelled", true, {{0, Outcome::Canceled}}, false, {"not rewarded Deema"}},
        {"interstitial counts once", true, {{0, Outcome::Opened}, {5, Outcome::Completed}, {5, Outcome::Closed}}, true,
         {"rewarded Deema"}},
        {"no fill: never ready, nothing plays", false, {{0, Outcome::Completed}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends.clear();
        deemaSdk->network().script.fill = c.fill;
        deemaSdk->network().script.show = c.show;
        // A new adapter per case starts without a loaded ad, which the not-ready check just after
        // initialize depends on.
        auto deema = std::make_shared<DeemaAdManager>(deemaSdk);
        deema->initialize("deema-key", "zone", "", true);
        EXPECT_EQ(deemaSdk->lastOptions().placementId, "deema-key");
        EXPECT_FALSE(deemaSdk->lastOptions().backButtonEnabled);
        EXPECT_FALSE(deema->isVideoAdReady());
        // The load is answered some time after initialize returns, within these 1.1 seconds. The
        // checks before and after this step pin both sides of that.
        engine->stepSeconds(1.1);
        EXPECT_EQ(deema->isVideoAdReady(), c.fill);
        EXPECT_EQ(deema->isInterstitialVideoAdReady(), c.fill);
        if (c.interstitial) {
            deema->showInterstitialAd(recorder());
        } else {
            deema->showVideoAd(recorder());
        }
        // Six seconds go past the last scripted outcome, at 5 s, so a surplus callback would show
        // up in ends too.
        engine->stepSeconds(6);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(deema->isVideoAdReady(), c.fill); // stays ready after a show
    }
}

// The error comes at 1 s and the 1.1 s step goes just past it. Unlike a close or a cancel, it ends
// the show without a callback, and the ad is no longer ready.
TEST_F(AdNetworksTest, DeemaErrorClearsReadiness) {
    deemaSdk->network().script.show = {{1, Outcome::Error}};
    auto deema = std::make_shared<DeemaAdManager>(deemaSdk);
    deema->initialize("k", "", "", false);
    engine->stepSeconds(1.1);
    deema->showVideoAd(recorder());
    engine->stepSeconds(1.1);
    EXPECT_FALSE(deema->isVideoAdReady());
    EXPECT_TRUE(ends.empty());
}

// Takes one adapter through load, video, reload, interstitial and reload. The two kinds of ad have
// their own zones and their own readiness.
TEST_F(AdNetworksTest, TapsellSpendsEachAdAndLoadsAgain) {
    LogCapture log;
    auto tapsell = std::make_shared<TapsellAdManager>(tapsellSdk);
    tapsell->initialize("tapsell-key", "video-zone", "interstitial-zone", true);
    EXPECT_TRUE(log.contains("Tapsell Initialized Successfully."));
    EXPECT_TRUE(tapsellSdk->consent());
    EXPECT_FALSE(tapsell->isVideoAdReady());
    engine->stepSeconds(1.1);
    ASSERT_TRUE(tapsell->isVideoAdReady());
    ASSERT_TRUE(tapsell->isInterstitialVideoAdReady());
    EXPECT_TRUE(log.contains("on response " + TapsellAdManager::_responseId));

    // Set after the ad has loaded: the timeline matters when the show starts, not when the ad is
    // fetched.
    tapsellSdk->network().script.show = {{0, Outcome::Opened}, {5, Outcome::Rewarded}, {5, Outcome::Closed}};
    tapsell->showVideoAd(recorder());
    // 5.1 s goes past the close at 5 s but stops before the new load is answered, so the gap
    // without an ad can be seen. One step of 6.2 s, the sum of this and the next, would land after
    // the reload and miss it.
    engine->stepSeconds(5.1);
    EXPECT_EQ(ends, (Lines{"rewarded Tapsell", "not rewarded Tapsell"}));
    EXPECT_TRUE(log.contains("onOpenAd video-zone"));
    EXPECT_TRUE(log.contains("onReward video-zone"));
    EXPECT_TRUE(log.contains("onCloseAd video-zone"));
    EXPECT_FALSE(tapsell->isVideoAdReady()); // spent; a new load is under way
    engine->stepSeconds(1.1);
    EXPECT_TRUE(tapsell->isVideoAdReady());

    ends.clear();
    tapsellSdk->network().script.show = {{0, Outcome::Opened}, {3, Outcome::Closed}};
    tapsell->showInterstitialAd(recorder());
    engine->stepSeconds(3.1);
    EXPECT_EQ(ends, (Lines{"not rewarded Tapsell"}));
    EXPECT_TRUE(log.contains("onCloseAd interstitial-zone"));
    EXPECT_FALSE(tapsell->isInterstitialVideoAdReady()); // spent; loading again
    engine->stepSeconds(1.1);
    EXPECT_TRUE(tapsell->isInterstitialVideoAdReady());
}

// Covers three failures in turn: a load without fill, a video shown without an ad, and an error
// during an interstitial. The first two leave the adapter able to load again, which the third part
// relies on.
TEST_F(AdNetworksTest, TapsellFailuresNeverLeaveTheCallerWaiting) {
    LogCapture log;
    tapsellSdk->network().script.fill = false;
    auto tapsell = std::make_shared<TapsellAdManager>(tapsellSdk);
    tapsell->initialize("k", "v", "i", false);
    engine->stepSeconds(1.1);
    EXPECT_FALSE(tapsell->isVideoAdReady());
    EXPECT_TRUE(log.contains("Error No ad available"));

    tapsell->showVideoAd(recorder()); // no loaded ad: the network fails the show
    engine->step();
    EXPECT_EQ(ends, (Lines{"not rewarded Tapsell"}));
    EXPECT_TRUE(log.contains("onError Invalid response id"));

    ends.clear();
    // Has to be switched on before the next step, or the load started by the failed show would
    // find no ad either. The interstitial becomes ready too, although the failed show was for a
    // video.
    tapsellSdk->network().script.fill = true;
    engine->stepSeconds(1.1); // the failed show asked for new ads
    ASSERT_TRUE(tapsell->isInterstitialVideoAdReady());
    tapsellSdk->network().script.show = {{1, Outcome::Error}};
    tapsell->showInterstitialAd(recorder());
    engine->stepSeconds(1.1);
    EXPECT_TRUE(ends.empty()); // an interstitial error has no callback
}

// A later login drops the adapters while a video may still play: the show still ends with its
// callbacks, a repeated reward event grants nothing more, and a dropped adapter hears no more loads.
TEST_F(AdNetworksTest, AShowOutlivesItsAdapterAndRewardsOnce) {
    // The reward outcome is scripted twice at 5 s and the close follows at 6 s. The expected
    // result is still one rewarded line and one not rewarded line per network.
    deemaSdk->network().script.show = {{0, Outcome::Opened}, {5, Outcome::Completed}, {5, Outcome::Completed},
                                       {6, Outcome::Closed}};
    tapsellSdk->network().script.show = {{0, Outcome::Opened}, {5, Outcome::Rewarded}, {5, Outcome::Rewarded},
                                         {6, Outcome::Closed}};
    auto deema = std::make_shared<DeemaAdManager>(deemaSdk);
    auto tapsell = std::make_shared<TapsellAdManager>(tapsellSdk);
    deema->initialize("k", "", "", false);
    tapsell->initialize("k", "v", "i", false);
    engine->stepSeconds(1.1);
    // Weak pointers watch the adapters without keeping them alive. Once the test drops its own
    // pointers, expired() tells whether the running show has let go as well.
    const std::weak_ptr<platform::IVideoAd> deemaLife = deema, tapsellLife = tapsell;
    deema->showVideoAd(recorder());
    tapsell->showVideoAd(recorder());
    deema.reset();
    tapsell.reset();
    engine->stepSeconds(7);
    // Both shows run at once and write to the same list. Filtering by the service name at the end
    // of the line checks the order within one network without depending on how the two interleave.
    const auto of = [this](const std::string& service) {
        Lines out;
        for (const auto& e : ends)
            if (e.ends_with(service)) out.push_back(e);
        return out;
    };
    EXPECT_EQ(of("Deema"), (Lines{"rewarded Deema", "not rewarded Deema"}));
    EXPECT_EQ(of("Tapsell"), (Lines{"rewarded Tapsell", "not rewarded Tapsell"}));
    EXPECT_TRUE(deemaLife.expired());
    EXPECT_TRUE(tapsellLife.expired()) << "released once its video has closed";

    // Here the adapter goes away during a load, with no show to hold it. Nothing is asserted
    // afterwards: the test passes if the late answer is handled without a failure.
    auto loading = std::make_shared<TapsellAdManager>(tapsellSdk);
    loading->initialize("k", "v", "i", false);
    loading.reset();
    engine->stepSeconds(1.1); // the load's answer finds no adapter
}

// The second and third requests arrive one second into a five-second video. They must neither call
// their own callbacks nor replace the first one, so just the two lines labelled "first" are
// expected.
TEST_F(AdNetworksTest, OneShowAtATimeEachWithItsOwnCallback) {
    deemaSdk->network().script.show = {{0, Outcome::Opened}, {5, Outcome::Completed}, {5, Outcome::Closed}};
    tapsellSdk->network().script.show = {{0, Outcome::Opened}, {5, Outcome::Rewarded}, {5, Outcome::Closed}};
    auto deema = std::make_shared<DeemaAdManager>(deemaSdk);
    auto tapsell = std::make_shared<TapsellAdManager>(tapsellSdk);
    deema->initialize("k", "", "", false);
    tapsell->initialize("k", "v", "i", false);
    engine->stepSeconds(1.1);
    const auto labelled = [this](std::string label) {
        // The label is copied into the inner callback because the outer call has returned by the
        // time a show ends. A reference to it would dangle.
        return [this, label](bool rewarded, const std::string& service) {
            ends.push_back(label + (rewarded ? " rewarded " : " not rewarded ") + service);
        };
    };
    // The casts give both list elements one type. A braced list of two different pointer types
    // would not compile here.
    for (platform::IVideoAd* ad : {static_cast<platform::IVideoAd*>(deema.get()), static_cast<platform::IVideoAd*>(tapsell.get())}) {
        ends.clear();
        ad->showVideoAd(labelled("first"));
        engine->stepSeconds(1);
        EXPECT_FALSE(ad->isVideoAdReady());
        EXPECT_FALSE(ad->isInterstitialVideoAdReady());
        ad->showVideoAd(labelled("second"));
        ad->showInterstitialAd(labelled("third"));
        engine->stepSeconds(5);
        // Stops the test when the count is wrong, since the next lines index the first two
        // entries.
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_TRUE(ends[0].starts_with("first rewarded ")) << ends[0];
        EXPECT_TRUE(ends[1].starts_with("first not rewarded ")) << ends[1];
        engine->stepSeconds(1.1); // Tapsell loads a new ad after each show
        EXPECT_TRUE(ad->isVideoAdReady());
    }
}

class VideoAdManagerOverNetworksTest : public AdNetworksTest {
protected:
    // The SDKs are installed before the manager exists, and its keys and zones are filled in
    // before the step that first runs the component.
    void SetUp() override {
        AdNetworksTest::SetUp();
        AdNetworkSetup::install(deemaSdk, tapsellSdk);
        manager = platform::GameObject::create("VideoAds")->addComponent<VideoAdManager>();
        manager->deemaAppKey = "deema-key";
        manager->tapsellAppKey = "tapsell-key";
        manager->tapsellVideoZone = "video";
        manager->tapsellInterstitialVideoZone = "interstitial";
        engine->step();
    }

    // Not owned here: the component belongs to its game object.
    VideoAdManager* manager = nullptr;
};

// Configures deema at priority 1 and tapsell at 2, and varies fill and show errors. An exception
// from the first network is logged and reported, and the request then moves on to the second.
TEST_F(VideoAdManagerOverNetworksTest, InterstitialsComeFromTheFirstReadyNetworkInPriorityOrder) {
    struct Case {
        const char* name;
        bool deemaFills, tapsellFills;
        std::optional<std::string> deemaShowError;
        std::string shownBy;
        Lines log;
    };
    const std::vector<Case> cases = {
        {"both ready: the lower priority", true, true, {}, "deema", {"[VideoAdManager] deema ad service is ready"}},
        {"first not ready: the second", false, true, {}, "tapsell", {"[VideoAdManager] tapsell ad service is ready"}},
        {"first throws: the next",
         true,
         true,
         "boom",
         "tapsell",
         {"[VideoAdManager] deema ad service is ready", "[VideoAdManager] show deema ad service exception + boom",
          "[VideoAdManager] tapsell ad service is ready"}},
        {"none ready", false, false, {}, "None", {"[VideoAdManager] No video ad service available"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deemaSdk->network().script.fill = c.deemaFills;
        deemaSdk->network().script.showError = c.deemaShowError;
        tapsellSdk->network().script.fill = c.tapsellFills;
        TapsellAdManager::_responseId.clear();
        TapsellAdManager::_interstitialResponseId.clear();
        // Written out of order on purpose of the check: the priorities read 2, 0, 1, 3. The
        // "other" entry would come first but has no adapter, and the last entry is a switched-off
        // deema; neither may add a log line.
        std::vector<VideoServicHelper> config = {
            {"tapsell", true, 2, {}}, {"other", true, 0, {}}, {"deema", true, 1, {}}, {"deema", false, 3, {}}};
        manager->initializeVideoServices(config);
        // Index 0 is "other" once the list is in rising priority, 0, 1, 2, 3, and no longer the
        // tapsell entry written first.
        EXPECT_EQ(config[0].service, nullptr); // "other" gets no adapter
        engine->stepSeconds(1.1);
        // Drops whatever initialization reported, so the comparison below sees events from the
        // show alone.
        analytics->events.clear();

        LogCapture log;
        std::string name;
        EXPECT_EQ(manager->showInterstitialVideoAd(recorder(), name), c.shownBy != "None");
        engine->stepSeconds(6); // the ad plays out and closes: a show holds its adapter until then
        EXPECT_EQ(name, c.shownBy);
        // The adapters log into the same capture, so the manager's lines are picked out by their
        // prefix before comparing.
        Lines lines;
        for (const auto& l : log.lines)
            if (l.starts_with("[VideoAdManager]")) lines.push_back(l);
        EXPECT_EQ(lines, c.log);
        if (c.deemaShowError) {
            EXPECT_EQ(analytics->events, (Lines{"error critical PlayerId: 7\nrequestVideoAd boom"}));
        }
    }
}

// The failure is reported before initializeVideoServices returns, as no step comes before the
// check. The request then goes to tapsell although deema has the better priority.
TEST_F(VideoAdManagerOverNetworksTest, InitFailureIsReportedAndTheOtherNetworkServes) {
    deemaSdk->network().script.initializeError = "no sdk";
    std::vector<VideoServicHelper> config = {{"deema", true, 1, {}}, {"tapsell", true, 2, {}}};
    manager->initializeVideoServices(config);
    EXPECT_EQ(analytics->events, (Lines{"error critical PlayerId: 7\ndeemaInitError:7"}));
    engine->stepSeconds(1.1);
    std::string name;
    EXPECT_TRUE(manager->showVideoAd(recorder(), name));
    EXPECT_EQ(name, "tapsell");
    engine->stepSeconds(6); // the video plays out and closes: a show holds its adapter until then
}

// With a single network configured there is nothing to fall back on, so the second request returns
// false and overwrites name with "None". The first video still delivers both callbacks, and a
// request after its close succeeds.
TEST_F(VideoAdManagerOverNetworksTest, ARequestWhileAVideoPlaysFindsNoReadyNetwork) {
    std::vector<VideoServicHelper> config = {{"deema", true, 1, {}}};
    manager->initializeVideoServices(config);
    engine->stepSeconds(1.1);
    std::string name;
    EXPECT_TRUE(manager->showVideoAd(recorder(), name));
    EXPECT_FALSE(manager->showVideoAd(recorder(), name));
    EXPECT_EQ(name, "None");
    engine->stepSeconds(6);
    EXPECT_EQ(ends, (Lines{"rewarded Deema", "not rewarded Deema"}));
    EXPECT_TRUE(manager->showVideoAd(recorder(), name));
}

} // namespace
