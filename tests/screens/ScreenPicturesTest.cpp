// Draws every shared screen headless and writes it as a PNG into build/screens/, to be looked at.
#include "RenderFixture.h"
#include "TempFolder.h"

#include "screens/AreYouSurePanel.h"
#include "screens/NewsPanel.h"
#include "screens/NotEnoughBulletsPanel.h"
#include "screens/PrivacyPolicy.h"
#include "screens/RatePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiLayout.h"

#include <filesystem>
#include <functional>
#include <string>

using platform::GameObject;

namespace {

// Sets up what the panels need to be drawn outside the game: the real asset folder, an output
// folder and a preference store of their own. Resource root and current store are global, so
// TearDown puts the root back and clears the store.
class ScreenPicturesTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Kept so that TearDown can restore it for the tests that follow.
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        // Saved preferences go to a temporary folder, so the pictures do not depend on settings
        // left by an earlier run.
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>(folder.path()));
    }
    void TearDown() override {
        // The store works in `folder`, a member that is destroyed after TearDown, so it is
        // released first.
        platform::PreferenceStore::setCurrent(nullptr);
        platform::Resources::setRoot(oldRoot);
        RenderFixture::TearDown();
    }

    // The rating panel with `stars` picked (none for 0).
    void showRate(GameObject& canvas, int stars) {
        RatePanel* rate = RatePanel::build(canvas.transform());
        rate->gameObject().setActive(true);
        // The panel gets one active frame before stars are picked, so that its components have
        // started.
        engine->step();
        if (stars > 0) rate->SetStarts(stars);
    }
    // The menu behind the screen, as the player sees it.
    // A plain menu-coloured canvas under each panel.
    GameObject* backdrop() {
        return platform::UiLayout::build(nlohmann::json::parse(R"({
            "name": "Backdrop", "canvas": {"referenceResolution": [1280, 720], "match": 0.5},
            "children": [{"name": "Background", "image": {"color": "#1f2a33"}},
                         {"name": "Title", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -40], "size": [900, 100]},
                          "text": {"text": "دونفورج", "font": "NazliBold", "size": 72, "color": "#f2c14e"}}]})"));
    }

    TempFolder folder;
    std::string oldRoot;
};

// One row of the picture list. The file name also labels failures, and it must be unique, since a
// second row with the same name would overwrite the first picture.
struct Picture {
    const char* file;
    // Builds the screen's state over the menu canvas.
    std::function<void(GameObject& canvas)> show;
};

TEST_F(ScreenPicturesTest, EveryScreenIsDrawn) {
    // A new screen needs just one more row here; the loop below does the drawing, saving and
    // clearing for each of them.
    const std::vector<Picture> pictures = {
        {"news.png",
         [](GameObject& canvas) {
             NewsPanel::create(canvas.transform(), "جام هفتگی دونفورج آغاز شد! تا پایان هفته در نبردها پیروز شوید و "
                                                   "جایزه‌ی ویژه بگیرید.");
         }},
        {"rate.png", [&](GameObject& canvas) { showRate(canvas, 0); }},
        {"rate_3_stars.png", [&](GameObject& canvas) { showRate(canvas, 3); }},
        {"rate_5_stars.png", [&](GameObject& canvas) { showRate(canvas, 5); }},
        {"support.png",
         [](GameObject& canvas) {
             // The support form is part of the rating panel, so it is switched on directly instead
             // of being reached through a rating.
             RatePanel* rate = RatePanel::build(canvas.transform());
             rate->supportPanel->setActive(true);
             rate->emailField->setText("player@example.com");
         }},
        {"exit.png",
         [](GameObject& canvas) {
             // The action is empty because the dialog is drawn and its button is not pressed.
             AreYouSurePanel::build(AreYouSurePanel::exitLayoutPath, canvas.transform(), "ExitButton", [] {})->setActive(true);
         }},
        {"quit.png",
         [](GameObject& canvas) {
             AreYouSurePanel::build(AreYouSurePanel::quitLayoutPath, canvas.transform(), "QuitButton", [] {})->setActive(true);
         }},
        {"not_enough_shells.png",
         [](GameObject& canvas) { NotEnoughBulletsPanel::build(canvas.transform())->gameObject().setActive(true); }},
        {"privacy.png",
         [](GameObject&) { PrivacyPolicy::build(); }}, // its own canvas, over the menu's
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        GameObject* canvas = backdrop();
        ASSERT_NE(canvas, nullptr);
        p.show(*canvas);
        // Frames run before the drawing so that what components set up when they start is already
        // in the picture.
        engine->step();
        engine->step();
        renderer->renderFrame();
        const std::string path = std::string(DUNEFORGE_SCREENS_DIR) + "/" + p.file;
        // The output folder outlives the run, so a file from an earlier run could satisfy the
        // existence check alone. The returned flag tells whether this save worked.
        EXPECT_TRUE(renderer->saveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        platform::destroy(canvas);
        // The privacy screen has its own canvas and does not go away with the backdrop. Left
        // alive, it would show up in any picture taken after it.
        for (PrivacyPolicy* policy : platform::findObjectsOfType<PrivacyPolicy>(true)) platform::destroy(&policy->gameObject());
        engine->step();
    }
}

} // namespace
