#pragma once

#include "tools/testserver/TestServer.h"

#include "BattleClient.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A test server on a manual clock with one logged-in guest playing battles on it.
class ServerWithClient : public ::testing::Test {
protected:
    // The game configuration the server hands out; empty for its built-in one.
    virtual std::string gameDetails() const { return {}; }
    // Further options of the server, set before it starts.
    virtual void configure(TestServerOptions& /*options*/) const {}

    void SetUp() override {
        platform::Log::setConsole(false);
        TestServerOptions options;
        options.manualClock = true;
        options.gameDetails = gameDetails();
        configure(options);
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
        client = std::make_unique<BattleClient>(server->gamePort());
    }
    void TearDown() override {
        client.reset();
        server.reset();
        platform::Log::setConsole(true);
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<BattleClient> client;
};
