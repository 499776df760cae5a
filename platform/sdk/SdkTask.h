#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How an asynchronous call of an outside SDK ended, as its completion callback reports it.
struct SdkTask {
    enum class Status { Completed, Canceled, Faulted, Running };

    // One inner failure. `messagingError` names the SDK's error code when the SDK itself failed; other
    // failures (a broken connection, a platform error) carry only their text.
    struct Failure {
        std::optional<std::string> messagingError;
        std::string text;
    };

    Status status = Status::Completed;
    std::vector<Failure> failures;

    static SdkTask completed() { return {}; }
    static SdkTask canceled() { return {Status::Canceled, {}}; }
    static SdkTask faulted(std::vector<Failure> failures) { return {Status::Faulted, std::move(failures)}; }
};

using SdkCompletion = std::function<void(const SdkTask&)>;

} // namespace platform
