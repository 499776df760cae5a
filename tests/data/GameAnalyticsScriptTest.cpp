/*
 * Checks the analytics facade by calling its event methods and comparing the lines a recording
 * service receives with exact expected lists, so wording, order and count all matter. The service,
 * the mirror and the player id source are shared static state, which is why a test swaps them
 * through static setters while the facade object stays the same. Failures are followed down two
 * levels: a throwing service leads to a critical event, and a report that cannot be sent ends in
 * the console. The last test replaces the recorder with the service that writes JSON lines and
 * reads its file back.
 */
#include "AnalyticsFixture.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/sdk/JsonLinesAnalyticsService.h"

#include <nlohmann/json.hpp>

namespace {

using Events = std::vector<std::string>;

class GameAnalyticsScriptTest : public AnalyticsFixture {};

TEST_F(GameAnalyticsScriptTest, NamedEventsAreMirroredOnlyWhileTheSecondServiceIsUp) {
    // Sent before a mirror is set, so it appears in the first list below and not in the second.
    facade->designEvent("View:MainMenu");
    GameAnalyticsScript::setMirror(mirror);
    facade->customEvent("Market:Google");
    facade->networkEvent("connected");
    facade->designEvent("MatchMaketime:1v1_Normal_Battle", 12.5f); // with a value: never mirrored
    EXPECT_EQ(analytics->events, (Events{"design View:MainMenu", "design Market:Google", "design Network:connected",
                                         "design MatchMaketime:1v1_Normal_Battle = 12.5"}));
    // Custom and network events reach the main service as design events, but the mirror gets them
    // as plain log lines. The network event gains its "Network:" prefix before either of them sees
    // it.
    EXPECT_EQ(mirror->events, (Events{"log Market:Google", "log Network:connected"}));
}

TEST_F(GameAnalyticsScriptTest, ErrorEventsCarryThePlayerId) {
    GameAnalyticsScript::setMirror(mirror);
    facade->sendCriticalEvent("Matchmaking took more than 60 seconds.");
    facade->sendErrorEvent("Disconnected in 01_Menu");
    // The main service gets the severity and the player id on a line of its own ahead of the
    // message. The mirror gets neither, only an "ErrorEvent: " prefix, so both severities look
    // alike there.
    EXPECT_EQ(analytics->events, (Events{"error critical PlayerId: 7\nMatchmaking took more than 60 seconds.",
                                         "error error PlayerId: 7\nDisconnected in 01_Menu"}));
    EXPECT_EQ(mirror->events, (Events{"log ErrorEvent: Matchmaking took more than 60 seconds.",
                                      "log ErrorEvent: Disconnected in 01_Menu"}));
}

TEST_F(GameAnalyticsScriptTest, ResourceEventsNameTheirCurrencyAndSkipNonPositiveAmounts) {
    facade->coinSource("Extra", "Game_Started_Coin", 500);
    facade->coinSink("Shop", "Weapon_3", 40);
    // Ten calls are made and eight rows expected: this amount of 0 and the -2 further down are
    // dropped without an error or an empty row.
    facade->gemSource("Extra", "Game_Started_Gem", 0);
    facade->gemSource("Lootbox", "Golden", 6);
    facade->gemSink("Garage", "Skip", -2);
    facade->gemSink("Garage", "Skip", 3);
    facade->ticketSource("DailyMission", "Reward", 2);
    facade->ticketSink("Battle", "1vs1", 1);
    facade->xpSource("Battle", "Won", 120);
    facade->weaponSource("Lootbox", "Bronze", 5);
    EXPECT_EQ(analytics->events, (Events{
                                     "resource source Coin 500 Extra Game_Started_Coin",
                                     "resource sink Coin 40 Shop Weapon_3",
                                     "resource source Gem 6 Lootbox Golden",
                                     "resource sink Gem 3 Garage Skip",
                                     "resource source Ticket 2 DailyMission Reward",
                                     "resource sink Ticket 1 Battle 1vs1",
                                     "resource source XP 120 Battle Won",
                                     "resource source WeaponCard 5 Lootbox Bronze",
                                 }));
}

TEST_F(GameAnalyticsScriptTest, AdEventsAndDimensions) {
    facade->adEvent("deema", "Chest_Ad");
    facade->setDimention1("B");
    facade->setDimention2("Googleplay");
    // Of the three values tried, 1 maps to PayingUser, while 0 and 2 both map to NotPayingUser, so
    // the argument is not a plain zero or non-zero flag.
    facade->setDimention3(1);
    facade->setDimention3(0);
    facade->setDimention3(2);
    EXPECT_EQ(analytics->events,
              (Events{"ad rewardReceived video deema Chest_Ad", "dimension 1 B", "dimension 2 Googleplay",
                      "dimension 3 PayingUser", "dimension 3 NotPayingUser", "dimension 3 NotPayingUser"}));
}

// The first service fails on the event and succeeds on the critical event it causes.
class FailOnce : public RecordingAnalytics {
public:
    // Throws before anything is recorded, so the list holds no trace of the failed event. Error
    // events are not overridden here and still go to the recorder, which is how the resulting
    // report becomes visible.
    void designEvent(const std::string&, std::optional<float>) override { throw std::runtime_error("sdk down"); }
    void resourceEvent(platform::ResourceFlow, const std::string&, int, const std::string&,
                       const std::string&) override {
        throw std::runtime_error("sdk down");
    }
    void adEvent(platform::AdAction, platform::AdType, const std::string&, const std::string&) override {
        throw std::runtime_error("sdk down");
    }
    void setCustomDimension(int, const std::string&) override { throw std::runtime_error("sdk down"); }
};

TEST_F(GameAnalyticsScriptTest, AFailingServiceIsReportedAsACriticalEvent) {
    auto failing = std::make_shared<FailOnce>();
    GameAnalyticsScript::setService(failing);
    GameAnalyticsScript::setMirror(mirror);
    facade->designEvent("View:GameScene");
    facade->coinSource("Extra", "Game_Started_Coin", 500);
    facade->gemSink("Shop", "Pack", 3);
    facade->adEvent("tapsell", "Ticket_Ad");
    facade->setDimention1("A");
    facade->setDimention2("Googleplay");
    // One report per failed call, in call order. The resource methods add their arguments, as in
    // "coinSource Extra Game_Started_Coin 500", the ad event and first dimension name just the
    // method, and the second dimension passes on the bare exception text.
    EXPECT_EQ(failing->events, (Events{
                                   "error critical PlayerId: 7\nGameAnalyticsScript: sdk down",
                                   "error critical PlayerId: 7\nGameAnalyticsScript > coinSource Extra "
                                   "Game_Started_Coin 500 sdk down",
                                   "error critical PlayerId: 7\nGameAnalyticsScript > gemSink Shop Pack 3 sdk down",
                                   "error critical PlayerId: 7\nGameAnalyticsScript > adEvent sdk down",
                                   "error critical PlayerId: 7\nGameAnalyticsScript > setDimention1 sdk down",
                                   "error critical PlayerId: 7\nsdk down",
                               }));
    // The report comes first in the mirror because it is sent while the failure is handled, before
    // the facade goes on to mirror the event itself.
    EXPECT_EQ(mirror->events.front(), "log ErrorEvent: GameAnalyticsScript: sdk down");
    EXPECT_EQ(mirror->events.at(1), "log View:GameScene"); // the mirror still follows the failed event
}

TEST_F(GameAnalyticsScriptTest, AFailingReportOnlyReachesTheConsole) {
    LogCapture log;
    analytics->failWith = "no network";
    // Analytics must not disturb the calling code, so even a failure while reporting a failure
    // stays inside the facade.
    EXPECT_NO_THROW(facade->sendCriticalEvent("x"));
    EXPECT_NO_THROW(facade->designEvent("y"));
    EXPECT_NO_THROW(facade->coinSource("a", "b", 1));
    // Three calls give three lines, one each. They carry the short prefix even for coinSource,
    // whose longer context belongs to the report that could not be sent.
    EXPECT_EQ(log.errors, (std::vector<std::string>(3, "GameAnalyticsScript: no network")));
}

TEST_F(GameAnalyticsScriptTest, ALaterCopyDestroysItself) {
    platform::GameObject::create("Second")->addComponent<GameAnalyticsScript>();
    // Two frames pass before the checks, so the test does not pin in which of them the copy goes.
    engine->step();
    engine->step();
    EXPECT_EQ(GameAnalyticsScript::instance.get(), facade);
    // The whole game object has to go, not just the component on it.
    EXPECT_EQ(platform::GameObject::find("Second"), nullptr);
}

TEST_F(GameAnalyticsScriptTest, TheLocalServiceWritesWhatWasSentToAnalyticsJsonl) {
    TempFolder folder;
    GameAnalyticsScript::setService(std::make_shared<platform::JsonLinesAnalyticsService>(folder.path()));
    facade->gemSource("Extra", "Game_Started_Gem", 50);
    facade->sendCriticalEvent("Garage:tankPartState == null");
    const std::string text = TempFolder::read(folder.file(platform::JsonLinesAnalyticsService::FileName));
    // The first raw newline ends the first record. The line break inside the second message does
    // not get in the way, since JSON text stores it as an escape.
    const auto newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    const auto first = nlohmann::json::parse(text.substr(0, newline));
    // The rest is parsed as one document, and the parser throws on further content, so a third
    // record would fail the test too.
    const auto second = nlohmann::json::parse(text.substr(newline + 1));
    EXPECT_EQ(first["currency"], "Gem");
    EXPECT_EQ(first["amount"], 50);
    EXPECT_EQ(second["message"], "PlayerId: 7\nGarage:tankPartState == null");
}

} // namespace
