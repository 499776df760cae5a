/*
 * Runs delayed actions on game time and builds ad shows out of them. Actions wait in a shared
 * queue, and a tick posted to the engine's main thread runs those that are due, then posts itself
 * again while others remain. A show turns each step of its timeline into one such action, unless a
 * presenter is set to report the outcomes instead.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include "platform/core/Engine.h"
#include "platform/sdk/JsonLines.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace platform {

struct SimulatedAdNetwork::Pending {
    double due = 0;
    // Breaks ties between equal due times, so actions due together run in the order they were
    // added.
    uint64_t order = 0;
    std::function<void()> action;
};

// Shared with the per-frame tick, which only holds it weakly.
struct SimulatedAdNetwork::Queue {
    std::vector<Pending> pending;
    uint64_t nextOrder = 0;
    // True while a tick is posted or running, which keeps at most one tick in flight; an action
    // that schedules more therefore posts no second one.
    bool ticking = false;

    static void tick(const std::weak_ptr<Queue>& weak) {
        auto queue = weak.lock();
        if (!queue || !Engine::exists()) return;
        const double now = Engine::current().time();
        // Due actions in time order; each may schedule more, which wait for their own time.
        for (;;) {
            auto due = std::min_element(queue->pending.begin(), queue->pending.end(), [](const Pending& a, const Pending& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            // The small tolerance lets an action run in this frame when rounding puts its due time
            // a hair past the clock.
            if (due == queue->pending.end() || due->due > now + 1e-9) break;
            // Moved out and erased before the call, because the action may add to the vector and
            // so invalidate the iterator.
            std::function<void()> action = std::move(due->action);
            queue->pending.erase(due);
            action();
            if (weak.expired()) return;
        }
        queue->ticking = !queue->pending.empty();
        if (queue->ticking) Engine::current().mainThread().post([weak] { tick(weak); });
    }
};

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, std::string logFolder)
    : name_(std::move(name)), logFolder_(std::move(logFolder)), queue_(std::make_shared<Queue>()) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::after(double delaySeconds, std::function<void()> action) {
    // Without an engine there is no clock to wait on, so the action is dropped.
    if (!Engine::exists()) return;
    queue_->pending.push_back({Engine::current().time() + std::max(0.0, delaySeconds), queue_->nextOrder++,
                               std::move(action)});
    if (!queue_->ticking) {
        queue_->ticking = true;
        Engine::current().mainThread().post([weak = std::weak_ptr<Queue>(queue_)] { Queue::tick(weak); });
    }
}

void SimulatedAdNetwork::throwIf(const std::optional<std::string>& error) {
    if (error) throw std::runtime_error(*error);
}

SimulatedAdNetwork::Timeline SimulatedAdNetwork::takeShowTimeline() {
    // The default timeline is copied and serves again, while queued ones are used up.
    if (script.nextShows.empty()) return script.show;
    Timeline t = std::move(script.nextShows.front());
    script.nextShows.pop_front();
    return t;
}

void SimulatedAdNetwork::runShow(std::function<void(Outcome)> deliver) {
    auto report = [this, deliver = std::move(deliver), life = std::weak_ptr<Queue>(queue_)](Outcome outcome) {
        if (life.expired()) return; // the network is gone
        record(name(outcome), nlohmann::json::object());
        deliver(outcome);
    };
    if (presenter) {
        presenter(name_, report);
        return;
    }
    // All steps are scheduled at once, measured from the show. With the default timeline shown at
    // time 10, opened is due at 10 and both completed and closed at 15, in that order.
    for (const Step& step : takeShowTimeline()) after(step.at, [report, outcome = step.outcome] { report(outcome); });
}

void SimulatedAdNetwork::record(const std::string& event, nlohmann::json fields) {
    // Set last, so these two replace any fields of the same name that the caller passed.
    fields["service"] = name_;
    fields["event"] = event;
    appendJsonLine(logFolder_, FileName, fields);
}

size_t SimulatedAdNetwork::pendingEvents() const { return queue_->pending.size(); }

const char* SimulatedAdNetwork::name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Opened: return "opened";
    case Outcome::Completed: return "completed";
    case Outcome::Rewarded: return "rewarded";
    case Outcome::Closed: return "closed";
    case Outcome::Canceled: return "canceled";
    case Outcome::Error: return "error";
    }
    return "unknown";
}

} // namespace platform
