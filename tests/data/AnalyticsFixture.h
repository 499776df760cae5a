/*
 * Starts GameAnalyticsScript on a fresh engine for the tests that derive from it. The service and
 * the player id source are static, so they are set before the component is created and cleared
 * again in TearDown.
 */
#pragma once

#include "EngineFixture.h"
#include "RecordingAnalytics.h"

#include "data/GameAnalyticsScript.h"
#include "platform/core/GameObject.h"

#include <memory>

// An engine with a started analytics facade sending to recording services; the player id is 7.
class AnalyticsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameAnalyticsScript::setService(analytics);
        GameAnalyticsScript::setPlayerIdSource([] { return 7; });
        platform::GameObject::create("GameAnalytics")->addComponent<GameAnalyticsScript>();
        // Lets the new component start before its instance is read.
        engine->step();
        ASSERT_TRUE(GameAnalyticsScript::instance);
        facade = GameAnalyticsScript::instance.get();
        analytics->events.clear(); // the start-up events
        mirror->events.clear();
    }
    void TearDown() override {
        GameAnalyticsScript::setService(nullptr);
        GameAnalyticsScript::setMirror(nullptr);
        GameAnalyticsScript::setPlayerIdSource({});
        EngineFixture::TearDown();
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Not installed by SetUp: a test that wants it calls setMirror itself.
    std::shared_ptr<RecordingAnalytics> mirror = std::make_shared<RecordingAnalytics>();
    GameAnalyticsScript* facade = nullptr;
};
