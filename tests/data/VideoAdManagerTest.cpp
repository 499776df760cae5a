/*
 * Checks how VideoAdManager chooses a network and survives failures, with scripted LocalVideoAd
 * adapters in place of real ad networks. The fixture installs a factory that builds an adapter for
 * each name the manager asks for and keeps a handle to it. A test then passes a configuration to
 * initializeVideoServices, asks for a video, and reads the adapters' call records, the collected
 * endings or the analytics events. Scripts have to be filled in before initializeVideoServices,
 * because the factory reads them while it creates an adapter.
 */
#include "AnalyticsFixture.h"

#include "data/VideoAdManager.h"
#include "platform/sdk/LocalVideoAd.h"

#include <map>

namespace {

using platform::LocalVideoAd;

class VideoAdManagerTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The lambda captures this fixture, so TearDown has to replace the factory before the
        // fixture is destroyed.
        VideoAdManager::setAdapterFactory([this](const std::string& name) {
            // The adapter's own name is capitalised while the configuration's is not. That lets
            // the tests tell the two apart: the callback reports "Deema", the name given back by
            // showVideoAd is "deema".
            auto ad = std::make_shared<LocalVideoAd>(name == "deema" ? "Deema" : "Tapsell");
            // The count check leaves the adapter's default script in place for a network that the
            // test did not script.
            if (scripts.count(name)) ad->script = scripts[name];
            made.push_back(name);
            adapters[name] = ad;
            return ad;
        });
        manager = platform::GameObject::create("VideoAds")->addComponent<VideoAdManager>();
        manager->deemaAppKey = "deema-key";
        manager->deemaVideoZone = "deema-zone";
        manager->tapsellAppKey = "tapsell-key";
        manager->tapsellVideoZone = "tapsell-zone";
        manager->tapsellInterstitialVideoZone = "tapsell-interstitial";
        engine->step();
    }
    void TearDown() override {
        VideoAdManager::setAdapterFactory({});
        AnalyticsFixture::TearDown();
    }

    // Returns whether a video was started and leaves the chosen network's configuration name, or
    // "None", in name. Each ending is added to ends as text, so one comparison covers the reward,
    // the service, the order and the number of callbacks.
    bool show(std::string& name) {
        return manager->showVideoAd([this](bool rewarded, const std::string& service) {
            ends.push_back((rewarded ? "rewarded " : "not rewarded ") + service);
        }, name);
    }

    // Keyed by configuration name. Changing an entry later does not reach an adapter that already
    // exists.
    std::map<std::string, LocalVideoAd::Script> scripts;
    // Holds the newest adapter for each name. These are shared owners, so an entry here keeps its
    // adapter alive even after the manager lets go of it.
    std::map<std::string, std::shared_ptr<LocalVideoAd>> adapters;
    // Creation order, with repeats, of the names the factory was asked for.
    std::vector<std::string> made;
    std::vector<std::string> ends;
    VideoAdManager* manager = nullptr;
};

TEST_F(VideoAdManagerTest, TheLowestPriorityReadyNetworkShowsTheVideo) {
    scripts["deema"].videoReady = true;
    scripts["tapsell"].videoReady = true;
    std::vector<VideoServicHelper> config = {{"tapsell", true, 2, {}}, {"deema", true, 1, {}}};
    manager->initializeVideoServices(config);
    EXPECT_EQ(config[0].name, "deema"); // sorted back into the configuration
    EXPECT_EQ(config[0].service, adapters["deema"]);
    EXPECT_EQ(adapters["deema"]->calls().appKey, "deema-key");
    // The interstitial zone is passed to tapsell alone; deema's stays empty.
    EXPECT_EQ(adapters["deema"]->calls().interstitialVideoZone, "");
    EXPECT_EQ(adapters["tapsell"]->calls().interstitialVideoZone, "tapsell-interstitial");

    std::string name;
    EXPECT_TRUE(show(name));
    EXPECT_EQ(name, "deema");
    EXPECT_EQ(adapters["deema"]->calls().showVideo, 1);
    EXPECT_EQ(adapters["tapsell"]->calls().showVideo, 0);
    adapters["deema"]->finish(true); // completion, then the dismissal of the same video
    adapters["deema"]->finish(false);
    // The manager passes both endings on and does not merge them into one.
    EXPECT_EQ(ends, (std::vector<std::string>{"rewarded Deema", "not rewarded Deema"}));
}

// Sorted by priority the entries are unity 0, deema 1, the disabled tapsell 2 and the enabled
// tapsell 3. The first has no adapter, deema has no video and gets a load request, the third is
// disabled, so the last one shows.
TEST_F(VideoAdManagerTest, ANetworkWithoutAVideoIsAskedToLoadAndTheNextShows) {
    scripts["tapsell"].videoReady = true;
    std::vector<VideoServicHelper> config = {
        {"deema", true, 1, {}}, {"unity", true, 0, {}}, {"tapsell", true, 3, {}}, {"tapsell", false, 2, {}}};
    manager->initializeVideoServices(config);
    EXPECT_EQ(made, (std::vector<std::string>{"deema", "tapsell"})); // unknown and disabled get no adapter
    // After the sort the front entry is unity, whose service stays null; showing has to pass over
    // such entries.
    EXPECT_FALSE(config[0].service);
    std::string name;
    EXPECT_TRUE(show(name));
    EXPECT_EQ(name, "tapsell");
    EXPECT_EQ(adapters["deema"]->calls().request, 1);
    EXPECT_EQ(adapters["tapsell"]->calls().request, 0);
}

TEST_F(VideoAdManagerTest, NoReadyNetworkGivesNoneAndNoCallback) {
    std::vector<VideoServicHelper> config = {{"deema", true, 1, {}}};
    manager->initializeVideoServices(config);
    std::string name;
    EXPECT_FALSE(show(name));
    EXPECT_EQ(name, "None");
    EXPECT_TRUE(ends.empty());

    // An empty configuration replaces the earlier one and must end in the same "None" result.
    std::vector<VideoServicHelper> none;
    manager->initializeVideoServices(none);
    EXPECT_FALSE(show(name));
    EXPECT_EQ(name, "None");
}

// A failed initialization does not rule a network out: deema is still asked to show, and only then
// does its player fail. The events are compared in order, and tapsell's failed request comes
// before deema's failed show although deema has the lower priority number.
TEST_F(VideoAdManagerTest, FailuresAreReportedAndTheNextNetworkIsTried) {
    scripts["deema"].initializeError = "bad key";
    scripts["deema"].videoReady = true;
    scripts["deema"].showError = "player crashed";
    scripts["tapsell"].requestError = "offline";
    std::vector<VideoServicHelper> config = {{"deema", true, 1, {}}, {"tapsell", true, 2, {}}};
    manager->initializeVideoServices(config);
    std::string name;
    EXPECT_FALSE(show(name));
    EXPECT_EQ(name, "None");
    EXPECT_EQ(analytics->events, (std::vector<std::string>{
                                     "error critical PlayerId: 7\ndeemaInitError:7",
                                     "error critical PlayerId: 7\nrequestVideoAd offline",
                                     "error critical PlayerId: 7\nrequestVideoAd player crashed",
                                 }));

    // Changes the live adapter's script, since the scripts map is read only at creation. Deema
    // keeps its showError, so tapsell has to take over.
    adapters["tapsell"]->script.requestError.reset();
    adapters["tapsell"]->script.videoReady = true;
    EXPECT_TRUE(show(name));
    EXPECT_EQ(name, "tapsell");
}

TEST_F(VideoAdManagerTest, ANewConfigurationIsSortedAndGetsNewAdapters) {
    std::vector<VideoServicHelper> first = {{"deema", true, 1, {}}};
    manager->initializeVideoServices(first);
    // Keeping the old adapter alive means the new one cannot be given the same address, which
    // would make the inequality check below meaningless.
    const auto oldDeema = adapters["deema"];
    std::vector<VideoServicHelper> second = {{"deema", true, 5, {}}, {"tapsell", true, 4, {}}};
    // Set after the first initialization, so only the adapters of the second configuration have a
    // video ready.
    scripts["deema"].videoReady = true;
    scripts["tapsell"].videoReady = true;
    manager->initializeVideoServices(second);
    EXPECT_NE(adapters["deema"], oldDeema);
    EXPECT_EQ(second[0].name, "tapsell");
    std::string name;
    EXPECT_TRUE(show(name));
    EXPECT_EQ(name, "tapsell");
}

// A network may end the video inside the show call, and the callback may lead straight to a new
// configuration (a new login): the manager must not read the entries it was walking afterwards.
TEST_F(VideoAdManagerTest, ACallbackDuringTheShowMayReplaceTheConfiguration) {
    scripts["deema"].videoReady = true;
    scripts["deema"].finishOnShow = true;
    std::vector<VideoServicHelper> first = {{"deema", true, 1, {}}};
    manager->initializeVideoServices(first);
    // A weak pointer, so that the test can watch the adapter's lifetime without prolonging it.
    const std::weak_ptr<LocalVideoAd> shown = adapters["deema"];
    // The sorted configuration and the adapters map both own the adapter. They are cleared so that
    // its life depends on the manager alone.
    first.clear();
    adapters.clear();
    std::vector<VideoServicHelper> relogin;
    for (int i = 0; i < 8; ++i) relogin.push_back({"tapsell", true, i, {}});

    std::string name;
    // Calls the manager directly and not through show(), because this callback has to reconfigure
    // the manager while the show call is still running.
    const bool started = manager->showVideoAd([&](bool rewarded, const std::string& service) {
        ends.push_back((rewarded ? "rewarded " : "not rewarded ") + service);
        manager->initializeVideoServices(relogin);
        EXPECT_FALSE(shown.expired()); // still being called
    }, name);
    EXPECT_TRUE(started);
    EXPECT_EQ(name, "deema");
    EXPECT_EQ(ends, std::vector<std::string>{"rewarded Deema"});
    EXPECT_TRUE(shown.expired()); // the old adapter goes once the call is over
}

// A second manager neither takes over the static instance nor has its object removed. A frame runs
// before the checks, so they see the state after it.
TEST_F(VideoAdManagerTest, ALaterCopyStaysUnregistered) {
    auto* second = platform::GameObject::create("Second")->addComponent<VideoAdManager>();
    engine->step();
    EXPECT_EQ(VideoAdManager::instance.get(), manager);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(platform::GameObject::find("Second"), nullptr);
}

} // namespace
