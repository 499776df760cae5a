#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tutorial's step assets: JSON data files (assets/Tutorial/*.json) holding a list of steps, each an
// object with its class ("type"), the shared fields of AbsTutorialStep by name and the class's own
// fields. A list is checked when it is loaded; a list that fails is logged with the asset's name and
// loads as no steps.
class TutorialStepList {
public:
    using Steps = std::vector<std::shared_ptr<AbsTutorialStep>>;
    enum class Check {
        Plain,
        // The first tutorial battle's list: a nickname step (which runs only in the nickname phase)
        // must follow exactly the phase-ending steps that bring the phase there.
        FirstPhase,
    };

    // A new step of the named class; null for an unknown class.
    static std::shared_ptr<AbsTutorialStep> create(std::string_view type);
    // One step from its asset object; null (with `error` set) when it cannot be read.
    static std::shared_ptr<AbsTutorialStep> read(const nlohmann::json& asset, std::string& error);
    // The steps of a list asset's JSON; `error` names what is wrong.
    static std::optional<Steps> parse(const nlohmann::json& list, Check check, std::string& error);
    // The list asset at the path (without ".json"); no steps, and an error line, when it fails.
    static Steps load(std::string_view path, Check check);
    // A menu hint asset (one step, with the flag it is remembered by); null, and an error line, when it fails.
    static std::shared_ptr<AbsTutorialStep> loadHint(std::string_view path);
};
