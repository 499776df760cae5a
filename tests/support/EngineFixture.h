#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A headless engine on a manual clock, one per test. The console stays quiet.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setConsole(false);
        clock = std::make_shared<platform::ManualClock>(platform::DateTime::fromCivil(2026, 12, 27, 10, 0, 0));
        engine.emplace(platform::EngineOptions{.clock = clock});
    }
    void TearDown() override {
        engine.reset();
        platform::Log::setConsole(true);
    }

    std::shared_ptr<platform::ManualClock> clock;
    std::optional<platform::Engine> engine;
};
