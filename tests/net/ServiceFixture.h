#pragma once

#include "LogCapture.h"
#include "LoopbackServer.h"
#include "net/NewNetworkService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// Runs step (a frame's network pump) until done holds; false when it did not within the server's deadline.
inline bool pumpUntil(const std::function<void()>& step, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + LoopbackServer::Deadline;
    for (;;) {
        step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A network service against an in-test server, with the connection-state events counted.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<Holmgate::NewNetworkService>("127.0.0.1", server.port());
        service->OnConnected.subscribe(this, [this] { ++connected; });
        service->OnConnectionResumed.subscribe(this, [this] { ++resumed; });
        service->OnConnectionFailed.subscribe(this, [this] { ++failed; });
        service->OnDisconnected.subscribe(this, [this] { ++disconnected; });
        service->OnBackendLog.subscribe(this, [this](const common::duneforge::BackendLog& m) {
            if (m.Message == "sync") ++syncs;
        });
    }
    void TearDown() override { service.reset(); }

    // A fresh service with the counts at zero, for one row of a table.
    void restart() {
        service.reset();
        connected = resumed = failed = disconnected = syncs = 0;
        log.lines.clear();
        SetUp();
    }

    bool pump(const std::function<bool()>& done) {
        return pumpUntil([this] { service->Service(); }, done);
    }

    // Connects the current connection and waits until the service has seen it open.
    void connect() {
        const int before = connected + resumed;
        service->Connect();
        ASSERT_TRUE(server.accept());
        ASSERT_TRUE(pump([&] { return connected + resumed > before; }));
    }

    // The client's next frame, pumping the service meanwhile (a reply handler may be what sends it).
    std::optional<LoopbackServer::Frame> nextFrame() {
        if (!pump([this] { return server.readable(); })) return std::nullopt;
        return server.readFrame();
    }

    // Sends a marker event and pumps until it is raised: whatever the server sent before it has been handled.
    void sync() {
        const int before = syncs;
        common::duneforge::BackendLog marker;
        marker.Message = "sync";
        server.sendMessage(0, marker);
        ASSERT_TRUE(pump([&] { return syncs > before; }));
    }

    LogCapture log;
    LoopbackServer server;
    std::unique_ptr<Holmgate::NewNetworkService> service;
    int connected = 0, resumed = 0, failed = 0, disconnected = 0, syncs = 0;
};
