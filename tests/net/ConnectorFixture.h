#pragma once

#include "EngineFixture.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "TempFolder.h"

#include "data/PlayerPropsManager.h"
#include "net/DeviceFacts.h"
#include "net/NewNetworkConnector.h"
#include "platform/core/GameObject.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"
#include "protocol/framework/SessionMessages.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/InitialDataMessages.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The loading scene's connector headless on a manual clock, against an in-test server that the test
// scripts frame by frame. The server state endpoint answers nothing (its port is closed), so the connector
// connects at once to the built-in address, which is the in-test server.
class ConnectorFixture : public EngineFixture {
protected:
    static constexpr int playerId = 55;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>(data.path()));
        platform::CredentialStore::setCurrent(std::make_shared<platform::CredentialStore>(data.path()));
        DeviceFacts::setCurrent({.uniqueIdentifier = "device-1", .model = "x86_64", .name = "Desk", .operatingSystem = "Linux"});
        NewNetworkConnector::settings() = {.stateUrl = "http://127.0.0.1:1/state", .defaultHost = "127.0.0.1",
                                           .defaultPort = server.port()};
        startConnector();
    }
    void TearDown() override {
        engine.reset();
        NewNetworkConnector::settings() = {};
        platform::CredentialStore::setCurrent(nullptr);
        platform::PreferenceStore::setCurrent(nullptr);
        EngineFixture::TearDown();
    }

    // A fresh engine with the player state's manager and the connector, which starts its road.
    void startConnector() {
        engine.reset();
        engine.emplace(platform::EngineOptions{.clock = clock});
        auto* holders = platform::GameObject::create("Holders");
        holders->addComponent<PlayerPropsManager>();
        connector = platform::GameObject::create("Connector")->addComponent<NewNetworkConnector>();
        engine->step(1.0 / 60);
    }

    // Short frames until `done` holds; false when it did not within the server's deadline. Game time moves
    // a millisecond a frame, far from any of the connector's waits.
    bool pump(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + LoopbackServer::Deadline;
        for (;;) {
            engine->step(0.001);
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Moves game time on in frames of a sixtieth of a second.
    void advance(double seconds) {
        const double until = engine->time() + seconds;
        while (engine->time() < until - 1e-9) engine->step(std::min(1.0 / 60, until - engine->time()));
    }

    // The client's next frame, the engine running meanwhile (the client sends from its frames).
    std::optional<LoopbackServer::Frame> nextFrame() {
        if (!pump([this] { return server.readable(); })) return std::nullopt;
        return server.readFrame();
    }
    template <class T>
    std::optional<LoopbackServer::Frame> expectNext() {
        auto frame = nextFrame();
        const bool ok = frame && frame->as<T>();
        EXPECT_TRUE(ok) << "expected " << typeid(T).name();
        if (!ok) return std::nullopt;
        return frame;
    }
    // True when the client closed the connection within the server's deadline, the engine running.
    bool closedByClient() {
        if (!pump([this] { return server.readable(); })) return false;
        return server.waitClosedByClient();
    }

    // A sound server's answer to each step of the road.
    void answer(const LoopbackServer::Frame& f) {
        if (f.as<common::duneforge::VersionCheckArgs>()) {
            common::duneforge::VersionCheckRes res;
            res.Status = common::duneforge::VersionStatus::OK;
            server.sendMessage(-f.id, res);
        } else if (f.as<Pelto::Common::RegisterArgs>()) {
            Pelto::Common::RegisterRes res;
            res.UserId = 9001;
            res.AuthKey = "key";
            server.sendMessage(-f.id, res);
        } else if (f.as<Pelto::Common::LoginArgs>()) {
            server.sendMessage(-f.id, Pelto::Common::LoginRes{});
        } else if (f.as<common::duneforge::AuthenticationArgs>()) {
            common::duneforge::AuthenticationRes res;
            res.Result = true;
            res.Username = username;
            server.sendMessage(-f.id, res);
        } else if (f.as<common::duneforge::GetInitialDataArgs>()) {
            common::duneforge::GetInitialDataRes res;
            res.PlayerData.emplace();
            res.PlayerData->PlayerID = playerId;
            server.sendMessage(-f.id, res);
        } else if (f.as<common::duneforge::ReconnectArgs>()) {
            server.sendMessage(-f.id, common::duneforge::ReconnectRes{});
        }
    }
    // Reads the client's next frame, checks its type and answers it as a sound server does.
    template <class T>
    bool expectAndAnswer() {
        auto frame = expectNext<T>();
        if (frame) answer(*frame);
        return frame.has_value();
    }

    // The run's first connection: the lookup's failed answer reaches the connector in a frame.
    bool acceptFirstConnection() {
        return pump([this] { return connector->networkService != nullptr; }) && server.accept();
    }

    // Accepts the connection and answers every step of the road up to the initial data.
    void comeOnline() {
        ASSERT_TRUE(acceptFirstConnection());
        ASSERT_TRUE(expectAndAnswer<common::duneforge::VersionCheckArgs>());
        ASSERT_TRUE(expectAndAnswer<Pelto::Common::RegisterArgs>());
        ASSERT_TRUE(expectAndAnswer<Pelto::Common::LoginArgs>());
        ASSERT_TRUE(expectAndAnswer<common::duneforge::AuthenticationArgs>());
        ASSERT_TRUE(expectAndAnswer<common::duneforge::GetInitialDataArgs>());
        ASSERT_TRUE(pump([] { return PlayerPropsManager::instance->player->id == playerId; }));
    }

    TempFolder data;
    LogCapture log;
    LoopbackServer server;
    NewNetworkConnector* connector = nullptr;
    // The user name that the authentication reply carries.
    std::optional<std::string> username = "player";
};
