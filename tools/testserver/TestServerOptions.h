#pragma once

#include "protocol/game/AccountRecords.h"
#include "platform/core/DateTime.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/RewardRecords.h"
#include "protocol/game/FriendMessages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How a test server behaves. Tests set these in-process; the command line sets them for the process.
struct TestServerOptions {
    std::uint16_t port = 0;     // game port; 0 lets the system choose
    std::uint16_t httpPort = 0; // state endpoint port; 0 lets the system choose

    // The version check's answer.
    common::duneforge::VersionStatus versionStatus = common::duneforge::VersionStatus::OK;
    std::string versionMessage{};

    // The state endpoint's maintenance flag and text.
    bool underMaintenance = false;
    std::string maintenanceMessage{};

    // The configuration text of the initial data (a JSON text); empty uses the built-in minimal one.
    std::string gameDetails{};

    // What a new account starts with, as an initial-data JSON text; empty uses the built-in kit.
    std::string initialData{};

    // An automatic login without a user name makes an account for the device when none exists yet.
    bool registerNewDevices = true;

    // The news texts that GetNews answers, in order; none by default.
    std::vector<std::string> news{};

    // Accounts with a password, present from the start: {user name, password}.
    std::vector<std::pair<std::string, std::string>> accounts{};

    // --- battles ---
    std::uint32_t seed = 1;          // the bots' aim, moves, names and the maps come from it
    bool manualClock = false;        // delays run only as far as TestServer::advanceClock steps them
    double matchmakingDelay = 0;     // seconds from the matchmaking reply to the room
    double botDelay = 0;             // seconds the bot waits into its turn before it drives
    double botDriveTime = 0;         // seconds from the bot's drive to its shot
    double turnGrace = 3;            // seconds past the turn's time before the server ends an idle turn
    double reportWait = 30;          // seconds after an echo before the server stops waiting for the report

    // --- matchmaking ---
    int eventTickets = 0;            // tickets an event room costs (the other rooms cost the configuration's gameCosts)
    // --- after a battle (the result screen's requests) ---
    bool botAcceptsRevenge = true;   // the bot takes a rematch request; otherwise the request times out
    double revengeAnswerDelay = 1;   // seconds before the bot's rematch room starts
    double revengeWait = 10;         // seconds before an unanswered rematch request ends
    double moreRewardFactor = 1;     // the extra coins of a video after a won battle, per coin of the battle
    // The chest of every level-up: coins, gems, tickets and shells (id, count).
    int levelUpCoins = 0;
    int levelUpGems = 5;
    int levelUpTickets = 1;
    std::vector<std::pair<std::int32_t, std::int32_t>> levelUpShells{{1, 3}, {2, 2}};
    // --- hud ---
    std::string missionCompletedOnWin{}; // a won battle pushes MissionCompleted with this text; empty: none
    // --- garage ---
    // With the manual clock: the UTC time (DateTime ticks) at which the clock stands at zero, so end times
    // follow advanceClock; 0 (or a running clock) takes the system's time.
    std::int64_t manualClockUtcTicks = 0;
    // --- friends, profile and account ---
    // Bots that accounts may befriend by their invite codes ("B" and the bot's id): always online, they
    // accept a friend request at once and a friendly battle after `friendBotAcceptDelay` seconds.
    std::vector<std::string> friendBots{};
    double friendBotAcceptDelay = 2;
    // Gift codes with what each gives, usable once per account.
    std::vector<std::pair<std::string, common::duneforge::GiftCodeData>> giftCodes{};
    // A registration asks for the e-mail's verification code first.
    bool registrationChecksEmail = false;
    // The code that every e-mail verification expects.
    std::string verificationCode = "24680";
    // --- chests ---
    // The server's UTC time at clock 0 with the manual clock; none: the system's UTC time.
    std::optional<platform::DateTime> utcStart{};
    bool hasFreeChest = true;
    double freeChestHours = 4;       // a claimed free chest is ready again after this
    common::duneforge::FreeChestRewardType freeChestReward = common::duneforge::FreeChestRewardType::COIN;
    std::vector<std::pair<std::int32_t, std::int32_t>> dailyRewardShells{}; // shell id, count: added to each day's reward
    std::vector<common::duneforge::LootboxType> startingChests{}; // in a new account's slots, not started
    // --- menu ---
    // The leaderboard prizes every account holds until it claims them.
    std::vector<common::duneforge::LeaderboardReward> leaderboardRewards{};
    // A market purchase's token is accepted when it begins with this text; an in-game pack's token
    // must be the one the configuration gives it.
    std::string marketTokenPrefix = "market-";
    // --- timed events ---
    // An event runs from `startsAt` to `endsAt`, seconds on the server clock.
    struct ScheduledEvent {
        common::duneforge::EventMetaData event;
        double startsAt = 0;
        double endsAt = 0;
    };
    std::vector<ScheduledEvent> events{};
    int adTicketReward = 5;          // tickets for one video
    int adTicketsPerRun = 3;         // videos for tickets an account may watch in one run
    // --- daily missions ---
    // A daily mission that a step completes is pushed as MissionCompleted (during a battle or in the menu).
    // Off in-process unless a test asks for it; the command line turns it on.
    bool dailyMissionNotices = false;
};
