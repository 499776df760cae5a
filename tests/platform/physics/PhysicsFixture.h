/*
 * Puts ready-made objects into a headless scene, moves time on in fixed steps and turns contact
 * callbacks into strings that a test can compare in order. A test creates its objects, adds a
 * ReportLog to those it wants to listen on, calls steps and then reads the log. The helpers return
 * plain pointers and delete nothing themselves.
 */
#pragma once

#include "EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <string>
#include <vector>

// Builds small physics scenes on a headless engine: static boxes, falling circles, a report recorder.
class PhysicsFixture : public EngineFixture {
protected:
    // Has no Rigidbody2D, so gravity leaves it in place. The position is the middle of the box: at
    // {0, -1} with size {10, 2} its top face lies at y = 0.
    platform::GameObject* staticBox(const std::string& name, platform::Vector2 at, platform::Vector2 size, int layer = 0) {
        auto* o = platform::GameObject::create(name);
        o->layer = layer;
        o->transform().setPosition(at);
        o->addComponent<platform::BoxCollider2D>()->setSize(size);
        return o;
    }
    // Falls from the first step unless the test changes its gravity scale, body type or
    // constraints.
    platform::GameObject* ball(const std::string& name, platform::Vector2 at, float radius = 0.25f) {
        auto* o = platform::GameObject::create(name);
        o->transform().setPosition(at);
        o->addComponent<platform::Rigidbody2D>();
        o->addComponent<platform::CircleCollider2D>()->setRadius(radius);
        return o;
    }
    // Steps whole fixed steps (one 0.02 s step per frame).
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->step(0.02);
    }
};

// Records the contact reports that reach its object, as "enter:other", "exit:other", ...
struct ReportLog : platform::Component, platform::CollisionHandler2D {
    std::vector<std::string> lines;
    // Grows only when the other side has a rigidbody, so it can be shorter than the list of
    // enters.
    std::vector<platform::Vector2> velocitiesAtEnter;
    // Overwritten at each enter: holds the latest normal.
    platform::Vector2 enterNormal;
    bool stayed = false;
    void onCollisionStay2D(const platform::Collision2D&) override { stayed = true; }
    void onCollisionEnter2D(const platform::Collision2D& c) override {
        lines.push_back("enter:" + c.gameObject().name);
        enterNormal = c.normal;
        if (auto* rb = c.rigidbody) velocitiesAtEnter.push_back(rb->velocity());
    }
    void onCollisionExit2D(const platform::Collision2D& c) override { lines.push_back("exit:" + c.gameObject().name); }
    void onTriggerEnter2D(platform::Collider2D& other) override { lines.push_back("trigger-enter:" + other.gameObject().name); }
    void onTriggerExit2D(platform::Collider2D& other) override { lines.push_back("trigger-exit:" + other.gameObject().name); }
};
