#pragma once

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The scriptable part of a simulated ad network: how long a load takes, whether it fills, what
// happens during each show (a timeline of outcomes, in seconds after the show), which calls throw.
// Timed events run on the engine's game time, at the start of the first frame that reaches them.
// Each call and event is recorded as a JSON line in ads.jsonl of the log folder.
class SimulatedAdNetwork {
public:
    static constexpr const char* FileName = "ads.jsonl";

    enum class Outcome { Opened, Completed, Rewarded, Closed, Canceled, Error };
    struct Step {
        double at = 0; // seconds after the show
        Outcome outcome = Outcome::Opened;
    };
    using Timeline = std::vector<Step>;

    struct Script {
        double loadLatency = 1.0;
        bool fill = true;
        // The timeline of one show: `nextShows` are used first, one per show, then `show`.
        Timeline show = {{0, Outcome::Opened}, {5, Outcome::Completed}, {5, Outcome::Closed}};
        std::deque<Timeline> nextShows;
        // When set, that call throws std::runtime_error with the text.
        std::optional<std::string> initializeError;
        std::optional<std::string> requestError;
        std::optional<std::string> showError;
    };

    // Shows an ad to a person instead of the scripted timeline: it reports each outcome as it happens.
    using Presenter = std::function<void(const std::string& network, std::function<void(Outcome)> report)>;

    explicit SimulatedAdNetwork(std::string name, std::string logFolder = {});
    ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // Runs `action` once, `delaySeconds` of game time from now (never in the current frame).
    // Pending actions are dropped with the network.
    void after(double delaySeconds, std::function<void()> action);
    // Throws when the script sets that failure.
    static void throwIf(const std::optional<std::string>& error);
    Timeline takeShowTimeline();
    // Runs one show: the presenter when set, else the next timeline, each outcome recorded and then
    // handed to `deliver`.
    void runShow(std::function<void(Outcome)> deliver);
    void record(const std::string& event, nlohmann::json fields);
    const std::string& name() const { return name_; }
    size_t pendingEvents() const;

    static const char* name(Outcome outcome);

    Script script;
    Presenter presenter;

private:
    struct Pending;
    struct Queue;

    std::string name_;
    std::string logFolder_;
    std::shared_ptr<Queue> queue_;
};

} // namespace platform
