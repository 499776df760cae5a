/*
 * Runs the push-message component against a local push service, with recorders in place of the
 * token channel, the link opener and the analytics mirror. Starting the component asks for a
 * dependency check, and its result decides whether token and message handlers are attached and
 * analytics mirrored. After that, tokens wait for a connection before they are sent, while
 * messages are logged and their links filtered at once. The recorders are set through static
 * functions, so they go in before the component starts and come out again in TearDown.
 */
#include "../data/AnalyticsFixture.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/device/Device.h"
#include "platform/sdk/LocalPushService.h"
#include "services/FirebaseInit.h"

namespace {

using platform::PushMessage;
using platform::PushService;
using platform::SdkTask;
using Lines = std::vector<std::string>;

class FirebaseInitTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        FirebaseInit::setPushService(push);
        FirebaseInit::setAnalytics(mirror);
        // The first function answers whether there is a connection, the second takes the token.
        // Recording the engine time next to the token lets a test check when it was sent, not just
        // that it was.
        FirebaseInit::setTokenChannel({[this] { return connected; }, [this](const std::string& token) {
                                           sent.push_back(token);
                                           sentAt.push_back(engine->time());
                                       }});
        platform::Device::setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        platform::Device::setUniqueIdentifierForTests("device-1");
    }
    // The channel and the link opener hold callbacks that capture this fixture. They are replaced
    // with empty ones so that no later test can call into a destroyed object.
    void TearDown() override {
        platform::Device::setLinkOpener({});
        platform::Device::setUniqueIdentifierForTests("");
        FirebaseInit::setTokenChannel({});
        FirebaseInit::setAnalytics(nullptr);
        FirebaseInit::setPushService(nullptr);
        AnalyticsFixture::TearDown();
    }

    // Both steps are needed: after the first the check has been asked but its result has not
    // reached the component, so the handlers would not be attached yet.
    FirebaseInit* startService() {
        auto* f = platform::GameObject::create("Firebase")->addComponent<FirebaseInit>();
        engine->step(); // start: the check is asked
        engine->step(); // its completion comes back on the main thread
        return f;
    }

    std::shared_ptr<platform::LocalPushService> push = std::make_shared<platform::LocalPushService>();
    bool connected = false;
    Lines sent;
    std::vector<double> sentAt;
    Lines opened;
};

// Goes through one available and two unavailable statuses. Handlers, flags and mirroring have to
// agree with each other in each round, and a failed check leaves a log line naming the status.
TEST_F(FirebaseInitTest, DependencyStatusDecidesTheSetUpAndTheMirror) {
    struct Case {
        PushService::DependencyStatus status;
        bool up;
    };
    for (const Case c : {Case{PushService::DependencyStatus::Available, true},
                         Case{PushService::DependencyStatus::UnavailableMissing, false},
                         Case{PushService::DependencyStatus::UnavailableUpdaterequired, false}}) {
        SCOPED_TRACE(PushService::name(c.status));
        push->script.dependencies = c.status;
        mirror->events.clear();
        LogCapture log;
        FirebaseInit* f = startService();
        EXPECT_EQ(f->dependencyStatus, c.status);
        EXPECT_EQ(f->isFirebaseInitialized, c.up);
        EXPECT_EQ(f->firebaseInitialized, c.up);
        EXPECT_EQ(push->hasTokenHandler(), c.up);
        EXPECT_EQ(push->hasMessageHandler(), c.up);
        engine->step(); // subscription and permission completions
        // Sent through the facade rather than to the mirror, so it shows whether the component has
        // connected the two.
        facade->designEvent("View:MainMenu");
        EXPECT_EQ(mirror->events, c.up ? Lines{"log View:MainMenu"} : Lines{});
        if (c.up) {
            EXPECT_TRUE(log.contains("Enabling data collection."));
            EXPECT_TRUE(log.contains("Set user properties."));
            EXPECT_TRUE(log.contains("SubscribeAsync completed"));
            EXPECT_TRUE(log.contains("RequestPermissionAsync completed"));
        } else {
            EXPECT_TRUE(log.contains(std::string("Could not resolve all Firebase dependencies: ") +
                                     PushService::name(c.status)));
        }
        platform::destroy(&f->gameObject());
        // The object is gone after this step. The checks that follow make sure that neither its
        // token handler nor the mirroring outlives it, which also gives the next round a clean
        // start.
        engine->step();
        EXPECT_FALSE(push->hasTokenHandler()); // detached with the component
        mirror->events.clear();
        facade->designEvent("View:GameScene");
        EXPECT_TRUE(mirror->events.empty());
    }
}

// Differs from an unavailable status: here the check itself fails, and the error text goes into a
// critical analytics event.
TEST_F(FirebaseInitTest, AFailingCheckIsACriticalEvent) {
    push->script.checkError = "play services missing";
    FirebaseInit* f = startService();
    EXPECT_FALSE(f->firebaseInitialized);
    EXPECT_EQ(analytics->events, (Lines{"error critical PlayerId: 7\nFIrebaseInit play services missing"}));
}

// The connection is looked at every 5 s from the first token on. With token-a at 0 s, the checks
// at 5 s and 10 s find none, the connection appears at about 12 s, and the check at 15 s sends.
// Had token-b started its own cycle at 7 s, a send would have come at 17 s.
TEST_F(FirebaseInitTest, TheNewestTokenIsSentOnceAtTheFirstCheckThatFindsTheConnection) {
    startService();
    const double t0 = engine->time();
    LogCapture log;
    push->deliverToken("token-a");
    engine->stepSeconds(7 - 1e-3);
    push->deliverToken("token-b"); // replaces the waiting one; no second cycle
    engine->stepSeconds(5);        // 12 s: disconnected at the 5 s and 10 s checks
    EXPECT_TRUE(sent.empty());
    connected = true;
    // Runs on to about 32 s, past several more check times, so a token sent twice would be
    // noticed.
    engine->stepSeconds(20);
    EXPECT_EQ(sent, (Lines{"token-b"}));
    ASSERT_EQ(sentAt.size(), 1u);
    EXPECT_NEAR(sentAt[0], t0 + 15.0, 0.05);
    EXPECT_FALSE(log.contains("token-a"));
    EXPECT_FALSE(log.contains("token-b")); // the token itself is never logged

    push->deliverToken("token-c"); // connected: one send 5 s later
    engine->stepSeconds(5.05);
    EXPECT_EQ(sent, (Lines{"token-b", "token-c"}));
}

// Delivers four messages and compares the complete log, the opened links and the critical events.
// The data entries are logged in the order given, and a link is acted on right after its own line.
TEST_F(FirebaseInitTest, MessagesAreLoggedAndTheirHttpsLinksOpened) {
    startService();
    struct Case {
        const char* name;
        PushMessage message;
        Lines log;
        Lines opened;
        Lines critical;
    };
    PushMessage full;
    full.from = "/topics/duneforge";
    full.notification = PushMessage::Notification{"Hi", "Come back", std::string("news")};
    // This field is logged but not opened: the expected list of opened links holds just the two
    // from data.
    full.link = "https://duneforge.game/news";
    full.data = {{"open_url_google", "https://play.example/duneforge"}, {"x", "1"}, {"open_url", "https://t.me/a"}};
    PushMessage bare;
    PushMessage unsafe;
    unsafe.data = {{"open_url", "intent://evil"}, {"open_url_google", "http://plain.example"}};
    PushMessage forged;
    forged.notification = PushMessage::Notification{"Hi\nGameAnalyticsScript: forged", "\xe2\x80\xae" "b", {}};
    const std::string longLink = "javascript:" + std::string(300, 'a');
    // The prefix has 11 characters, so 189 more make 200, followed by an ellipsis. The full link
    // has 311. The cut applies to the log and to the critical event alike.
    const std::string longLinkCut = "javascript:" + std::string(189, 'a') + "…";
    forged.data = {{"open_url", longLink}};
    const std::vector<Case> cases = {
        {"everything",
         full,
         {"Received a new message", "title: Hi", "body: Come back", "android channel_id: news", "from: /topics/duneforge",
          "link: https://duneforge.game/news", "data:", "  open_url_google: https://play.example/duneforge", "  x: 1",
          "  open_url: https://t.me/a"},
         {"https://play.example/duneforge", "https://t.me/a"},
         {}},
        {"nothing", bare, {"Received a new message"}, {}, {}},
        {"links that are not https",
         unsafe,
         {"Received a new message", "data:", "  open_url: intent://evil", "Refused to open the link \"intent://evil\"",
          "  open_url_google: http://plain.example", "Refused to open the link \"http://plain.example\""},
         {},
         {"error critical PlayerId: 7\nRefused to open link: intent://evil",
          "error critical PlayerId: 7\nRefused to open link: http://plain.example"}},
        {"texts that would forge or flood lines",
         forged,
         {"Received a new message", "title: Hi\\nGameAnalyticsScript: forged", "body: \\u202eb", "data:",
          "  open_url: " + longLinkCut, "Refused to open the link \"" + longLinkCut + "\""},
         {},
         {"error critical PlayerId: 7\nRefused to open link: " + longLinkCut}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        analytics->events.clear();
        LogCapture log;
        // No step follows: logging, opening and reporting are done before the delivery returns.
        push->deliverMessage(c.message);
        EXPECT_EQ(log.lines, c.log);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(analytics->events, c.critical);
    }
}

// Success alone returns true. A faulted task logs a heading and then a line per error: one with a
// code gets the "Error.InvalidArgument: " prefix, one without is logged as it is.
TEST_F(FirebaseInitTest, TaskCompletionTexts) {
    struct Case {
        SdkTask task;
        bool result;
        Lines log;
    };
    const std::vector<Case> cases = {
        {SdkTask::completed(), true, {"SubscribeAsync completed"}},
        {SdkTask::canceled(), false, {"SubscribeAsync canceled."}},
        {SdkTask::faulted({{std::string("InvalidArgument"), "FirebaseMessagingException: bad topic"},
                           {std::nullopt, "System.IO.IOException: reset"}}),
         false,
         {"SubscribeAsync encounted an error.", "Error.InvalidArgument: FirebaseMessagingException: bad topic",
          "System.IO.IOException: reset"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(FirebaseInit::LogTaskCompletion(c.task, "SubscribeAsync"), c.result);
        EXPECT_EQ(log.lines, c.log);
    }
}

// The first call logs False, so registration was on to begin with, and the second call restores
// it.
TEST_F(FirebaseInitTest, TogglingTokenRegistrationAtStartIsLogged) {
    FirebaseInit* f = startService();
    LogCapture log;
    f->ToggleTokenOnInit();
    f->ToggleTokenOnInit();
    EXPECT_EQ(log.lines, (Lines{"Set TokenRegistrationOnInitEnabled to False", "Set TokenRegistrationOnInitEnabled to True"}));
}

} // namespace
