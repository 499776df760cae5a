/*
 * Turns the tutorial's JSON assets into step objects and turns down assets that cannot be used. A
 * list goes from `load` to `parse`, which calls `read` for one entry after another; `read` makes
 * the object through the class table, fills the shared fields and then lets the step read its own.
 * Failures travel back up as text in `error`, and `load` and `loadHint` log that text with the
 * asset's path. One unreadable step rejects its whole list, so a battle does not run a list with a
 * gap in it.
 */
#include "battle_ui/tutorial/TutorialStepList.h"

#include "battle_ui/tutorial/TutorialManager.h"
#include "battle_ui/tutorial/TutorialStep_AimCorrectly.h"
#include "battle_ui/tutorial/TutorialStep_ButtonClicked.h"
#include "battle_ui/tutorial/TutorialStep_ChooseNickname.h"
#include "battle_ui/tutorial/TutorialStep_Empty.h"
#include "battle_ui/tutorial/TutorialStep_InputsTutorial.h"
#include "battle_ui/tutorial/TutorialStep_MoveTank.h"
#include "battle_ui/tutorial/TutorialStep_PlayOneVsOne.h"
#include "battle_ui/tutorial/TutorialStep_ShellSelection.h"
#include "battle_ui/tutorial/TutorialStep_ShellSelectionButton.h"
#include "battle_ui/tutorial/TutorialStep_Shoot.h"
#include "battle_ui/tutorial/TutorialStep_WaitForEnemyDie.h"
#include "battle_ui/tutorial/TutorialStep_WaitForEnemyShotEnd.h"
#include "battle_ui/tutorial/TutorialStep_WaitForPlayerShotEnd.h"
#include "battle_ui/tutorial/TutorialStep_Welcome.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace {

// Each instantiation has the same signature, so the table can hold them side by side. The step
// must be born inside a shared_ptr: TutorialStep_ChooseNickname calls weak_from_this on itself.
template <class T>
std::shared_ptr<AbsTutorialStep> make() {
    return std::make_shared<T>();
}

// Built on the first call and kept from then on. The transparent std::less<> lets `find` take a
// string_view without building a std::string. A new step class needs a line here, or its assets
// fail as an unknown class.
const std::map<std::string, std::function<std::shared_ptr<AbsTutorialStep>()>, std::less<>>& classes() {
    static const std::map<std::string, std::function<std::shared_ptr<AbsTutorialStep>()>, std::less<>> table{
        {"TutorialStep_Welcome", make<TutorialStep_Welcome>},
        {"TutorialStep_InputsTutorial", make<TutorialStep_InputsTutorial>},
        {"TutorialStep_AimCorrectly", make<TutorialStep_AimCorrectly>},
        {"TutorialStep_MoveTank", make<TutorialStep_MoveTank>},
        {"TutorialStep_ShellSelectionButton", make<TutorialStep_ShellSelectionButton>},
        {"TutorialStep_ShellSelection", make<TutorialStep_ShellSelection>},
        {"TutorialStep_Shoot", make<TutorialStep_Shoot>},
        {"TutorialStep_WaitForPlayerShotEnd", make<TutorialStep_WaitForPlayerShotEnd>},
        {"TutorialStep_WaitForEnemyShotEnd", make<TutorialStep_WaitForEnemyShotEnd>},
        {"TutorialStep_WaitForEnemyDie", make<TutorialStep_WaitForEnemyDie>},
        {"TutorialStep_ButtonClicked", make<TutorialStep_ButtonClicked>},
        {"TutorialStep_ChooseNickname", make<TutorialStep_ChooseNickname>},
        {"TutorialStep_Empty", make<TutorialStep_Empty>},
        {"TutorialStep_PlayOneVsOne", make<TutorialStep_PlayOneVsOne>},
    };
    return table;
}

// The phase-ending steps that must come before the nickname step.
constexpr int phaseEndsBeforeNickname = TutorialManager::nicknamePhase - TutorialManager::firstPhase;

// Walks the list in running order and counts the phase ends passed so far. With phases 1 and 3 the
// nickname step needs 3 - 1 = 2 of them: with ends at steps 4 and 9 it may stand at step 10, while
// at step 7 the count is 1 and the list is refused.
std::optional<std::string> checkFirstPhase(const TutorialStepList::Steps& steps) {
    int phaseEnds = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const AbsTutorialStep& step = *steps[i];
        if (dynamic_cast<const TutorialStep_ChooseNickname*>(&step)) {
            if (phaseEnds != phaseEndsBeforeNickname)
                return fmt::format("the nickname step (step {}) follows {} phase-ending steps; it needs {}", i, phaseEnds,
                                   phaseEndsBeforeNickname);
            // This step is started through TutorialManager::showChooseNicknameStep, so it must not
            // also start by itself when its turn comes.
            if (!step.doNotCallOnStepStarted && i > 0)
                return fmt::format("the nickname step (step {}) must wait to be started (doNotCallOnStepStarted)", i);
        }
        // Counted after the nickname check, so a nickname step that ends a phase itself does not
        // count towards its own requirement.
        if (step.isLastStepOnPhase) ++phaseEnds;
    }
    // A list without a nickname step passes too, however many phases it ends.
    return std::nullopt;
}

} // namespace

std::shared_ptr<AbsTutorialStep> TutorialStepList::create(std::string_view type) {
    const auto& table = classes();
    const auto it = table.find(type);
    return it == table.end() ? nullptr : it->second();
}

std::shared_ptr<AbsTutorialStep> TutorialStepList::read(const nlohmann::json& asset, std::string& error) {
    // The order matters: `contains` guards the lookups after it, because operator[] on a const
    // JSON object is undefined for a missing key.
    if (!asset.is_object() || !asset.contains("type") || !asset["type"].is_string()) {
        error = "a step without a class (\"type\")";
        return nullptr;
    }
    const std::string type = asset["type"].get<std::string>();
    auto step = create(type);
    if (!step) {
        error = "unknown step class '" + type + "'";
        return nullptr;
    }
    // A missing key takes the default given here, but a key of the wrong type, such as a text for
    // "id", throws; the catch below turns that into an error text.
    try {
        step->id = asset.value("id", 0);
        step->stepName = asset.value("stepName", std::string());
        step->stepNameForSaving = asset.value("stepNameForSaving", std::string());
        step->panelPrefab = asset.value("panelPrefab", std::string());
        step->lockInput = asset.value("lockInput", false);
        step->lockShoot = asset.value("lockShoot", false);
        step->showShootButton = asset.value("showShootButton", false);
        step->showShellSelectionButton = asset.value("showShellSelectionButton", false);
        step->showMoveButton = asset.value("showMoveButton", false);
        step->hideAimingHelpers = asset.value("hideAimingHelpers", false);
        step->isLastStepOnPhase = asset.value("isLastStepOnPhase", false);
        step->doNotCallOnStepStarted = asset.value("doNotCallOnStepStarted", false);
        // Inside the try block as well, so a wrong type in a class's own field rejects the step in
        // the same way.
        step->readOwnFields(asset);
    } catch (const nlohmann::json::exception& e) {
        // The name is empty here when the failure came from "id" or from "stepName" itself.
        error = "step '" + step->stepName + "': " + e.what();
        return nullptr;
    }
    return step;
}

std::optional<TutorialStepList::Steps> TutorialStepList::parse(const nlohmann::json& list, Check check, std::string& error) {
    if (!list.is_object() || !list.contains("steps") || !list["steps"].is_array()) {
        error = "no \"steps\" list";
        return std::nullopt;
    }
    Steps steps;
    for (const auto& asset : list["steps"]) {
        auto step = read(asset, error);
        if (!step) return std::nullopt;
        steps.push_back(std::move(step));
    }
    // Needs the complete list, since it looks at the flags the steps have just read.
    if (check == Check::FirstPhase)
        if (auto problem = checkFirstPhase(steps)) {
            error = *problem;
            return std::nullopt;
        }
    return steps;
}

// A failed list comes back as an empty one, so the caller cannot tell it from an asset with no
// steps; the log line is the difference.
TutorialStepList::Steps TutorialStepList::load(std::string_view path, Check check) {
    const auto data = platform::Resources::loadJson(path);
    if (!data) {
        platform::Log::errorf("Tutorial steps '{}': the asset is missing", path);
        return {};
    }
    std::string error;
    auto steps = parse(*data, check, error);
    if (!steps) {
        platform::Log::errorf("Tutorial steps '{}': {}", path, error);
        return {};
    }
    return std::move(*steps);
}

std::shared_ptr<AbsTutorialStep> TutorialStepList::loadHint(std::string_view path) {
    const auto data = platform::Resources::loadJson(path);
    // Preset for the case where `read` is not called; a failing `read` overwrites it.
    std::string error = "the asset is missing";
    auto step = data ? read(*data, error) : nullptr;
    // The hint is reported as passed under this name, so one without it is dropped and logged like
    // an unreadable asset.
    if (step && step->stepNameForSaving.empty()) {
        error = "no stepNameForSaving to remember the hint by";
        step = nullptr;
    }
    if (!step) platform::Log::errorf("Tutorial step '{}': {}", path, error);
    return step;
}
