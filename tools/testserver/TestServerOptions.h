#pragma once

#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/RewardRecords.h"

#include <cstdint>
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
};
