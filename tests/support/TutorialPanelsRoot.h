#pragma once

#include "TempFolder.h"

#include "battle_ui/TutorialBlackBackground.h"
#include "battle_ui/TutorialDialogueBox.h"
#include "battle_ui/TutorialHole.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiComponents.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

// The assets folder as the client sees it, with a small panel layout for every tutorial panel that the
// assets do not hold yet (the authored ones are used where they exist): a pointer with a spotlight in
// "Focus", a speech box with an OK button in "Dialogue", and for the name step the name input as the
// focus's second child. The overlay components are registered when no one has registered them.
class TutorialPanelsRoot {
public:
    static constexpr const char* panels[] = {"Welcome", "WelcomeEnemy", "WelcomeTurns", "Inputs", "AimCorrectly",
                                             "Shoot", "WaitEnemy", "MoveTank", "ShellButton", "ShellSelection",
                                             "ShootAgain", "ChooseNickname", "PlayOneVsOne", "UseArmory"};

    TutorialPanelsRoot() : oldRoot_(platform::Resources::root()) {
        namespace fs = std::filesystem;
        const fs::path assets = std::string(DUNEFORGE_SOURCE_DIR) + "/assets";
        const fs::path root = folder_.path();
        // Screens is left out here and Tutorial on the next line because both must be real
        // folders. Through a linked one, the files written below would land in the source assets.
        linkAllBut(assets, root, "Screens");
        linkAllBut(assets / "Screens", root / "Screens", "Tutorial");
        const fs::path own = assets / "Screens" / "Tutorial";
        const fs::path tutorial = root / "Screens" / "Tutorial";
        fs::create_directories(tutorial);
        // Only the panels named in the list get a file; anything else in the authored Tutorial
        // folder is not visible under this root.
        for (const char* name : panels) {
            const fs::path file = own / (std::string(name) + ".json");
            if (fs::exists(file))
                fs::create_symlink(file, tutorial / file.filename());
            else
                std::ofstream(tutorial / file.filename()) << layout(name).dump(1);
        }
        platform::Resources::setRoot(root.string());
        registerOnce<TutorialHole>("TutorialHole");
        registerOnce<TutorialDialogueBox>("TutorialDialogueBox");
        registerOnce<TutorialBlackBackground>("TutorialBlackBackground");
    }
    // A destructor's body runs before its members are destroyed, so the root is switched back
    // while the temporary folder still exists. The component registrations stay.
    ~TutorialPanelsRoot() { platform::Resources::setRoot(oldRoot_); }
    TutorialPanelsRoot(const TutorialPanelsRoot&) = delete;
    TutorialPanelsRoot& operator=(const TutorialPanelsRoot&) = delete;

    // Builds the panel as JSON with Focus first and Dialogue second. The pointer is always Focus's
    // first child, so the name input pushed after it becomes the second.
    static nlohmann::json layout(const std::string& name) {
        using nlohmann::json;
        json pointer = {{"name", "Pointer"},
                        {"rect", {{"anchor", {0.5, 0.5}}, {"size", {70, 70}}}},
                        {"image", {{"color", "#ffd000"}}},
                        {"children", {{{"name", "Hole"}, {"components", {{{"type", "TutorialHole"}}}}}}}};
        json focus = {{"name", "Focus"}, {"children", {pointer}}};
        if (name == "ChooseNickname") {
            const json text = {{"text", ""}, {"size", 30}, {"color", "#202020"}, {"rtl", false}};
            // The input's text and placeholder entries match the names of the two children below,
            // so rename them together.
            focus["children"].push_back(
                {{"name", "NameInput"},
                 {"rect", {{"anchor", {0.5, 0.55}}, {"size", {520, 70}}}},
                 {"image", {{"color", "#ffffff"}}},
                 {"input", {{"text", "Text"}, {"placeholder", "Placeholder"}, {"limit", 24}}},
                 {"children",
                  {{{"name", "Text"}, {"text", text}},
                   {{"name", "Placeholder"}, {"text", {{"text", "نام"}, {"size", 30}, {"color", "#808080"}}}}}}});
        }
        // The speech text is the panel's own name, which lets a test tell from the screen which
        // generated panel is showing.
        json dialogue = {{"name", "Dialogue"},
                         {"rect", {{"anchor", {0.5, 0.25}}, {"size", {760, 150}}}},
                         {"image", {{"color", "#1c2a3ae0"}}},
                         {"components", {{{"type", "TutorialDialogueBox"}}}},
                         {"children",
                          {{{"name", "Text"},
                            {"rect", {{"stretch", {20, 50, 20, 10}}}},
                            {"text", {{"text", name}, {"size", 28}, {"color", "#ffffff"}, {"rtl", false}}}},
                           {{"name", "OkButton"},
                            {"rect", {{"anchor", {0.5, 0}}, {"size", {160, 50}}}},
                            {"image", {{"color", "#3aa655"}}},
                            {"button", {{"onClick", "tutorialPanelOk"}}}}}}};
        return {{"name", name}, {"children", {focus, dialogue}}};
    }

private:
    // Links only the direct entries of the folder; a linked subfolder brings its contents along. A
    // link keeps the path as given, so the source must be absolute to resolve from the temporary
    // folder. An entry already present at the destination makes create_symlink throw.
    static void linkAllBut(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& except) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from))
            if (entry.path().filename() != except) std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
    template <class T>
    static void registerOnce(const char* type) {
        // Registration outlives this object, so a second instance in the same process, or a test
        // that registered the type itself, must find it and leave it alone. The component's JSON
        // settings are ignored.
        if (!platform::UiComponents::isRegistered(type))
            platform::UiComponents::registerType(type, [](platform::GameObject& o, const nlohmann::json&) {
                o.addComponent<T>();
            });
    }

    // Declared first, so the folder is made before the old root is read and is removed last.
    TempFolder folder_;
    std::string oldRoot_;
};
