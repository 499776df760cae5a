#include "RenderFixture.h"

#include "screens/BackManager.h"
#include "screens/BattleHub.h"
#include "screens/MenuHub.h"
#include "screens/PanelBackScript.h"
#include "screens/ScreenComponents.h"

#include "battle/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <vector>

using platform::GameObject;

namespace {

// What the scene controllers were asked.
struct Calls {
    std::vector<std::string> log;
};

// Stands in for the menu. The calls a back press is expected to make are logged; the remaining
// overrides do nothing.
class RecordingMenu : public MenuHub {
public:
    explicit RecordingMenu(Calls& c) : calls(c) {}
    void showOrHideLoading(bool) override {}
    void showSuccessOrFailurePanel(bool, const std::string&) override {}
    void OkInPurchaseSuccededPanel() override {}
    bool isDropdownPanelDown() const override { return dropdownDown; }
    void pressOpenDropdownButton() override {
        calls.log.push_back("dropdown");
        // Pressing the button closes the list, so a later query in the same press sees it closed.
        // That an empty stack then logs just "dropdown" shows that the press ends there and does
        // not go on to the exit panel.
        dropdownDown = false;
    }
    void showAreYouSureToExitPanel() override { calls.log.push_back("exit panel"); }
    Calls& calls;
    bool dropdownDown = false;
};

// The battle's counterpart. It has no drop-down, so a case with the drop-down open in the battle
// scene must still end in "quit panel".
class RecordingBattle : public BattleHub {
public:
    explicit RecordingBattle(Calls& c) : calls(c) {}
    void showFailurePanel(const std::string&) override {}
    void showAreYouSureToQuitGamePanel() override { calls.log.push_back("quit panel"); }
    Calls& calls;
};

// The cases fill this by position, so the order of the members matters: {"Reward", false, false,
// true} is unlocked, does not hide on back and closes itself.
struct Panel {
    std::string name;
    bool locked = false;        // dontDoAnythingOnbackPressed
    bool hidesOnBack = true;    // disableOnBackPressed
    bool closeHidesSelf = false; // its close events hide its own panel
};

// One press of the key: the state before it and the expected state after it. The two flags come
// last because most cases leave them at false.
struct Case {
    const char* what;
    const char* scene;
    std::vector<Panel> stack; // bottom first
    std::vector<std::string> stackAfter;
    std::vector<std::string> calls;
    bool dropdownDown = false;
    bool tutorial = false;
};

class BackManagerTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The scenes are registered with empty builders, so a case can load one by name and start
        // without the real screen's objects.
        for (const char* name : {"00_Loading", "01_Menu", "02_Gameplay"})
            platform::SceneManager::registerScene(name, [](platform::Scene&) {});
    }
    void TearDown() override {
        // The hubs point at objects local to a test. A failed ASSERT leaves the test before its
        // own reset, so the pointers are cleared here as well, before the engine goes down.
        MenuHub::setCurrent(nullptr);
        BattleHub::setCurrent(nullptr);
        RenderFixture::TearDown();
    }

    // One full press, with a frame for the key going down and one for it coming up. Without the
    // release, a second call would find the key still held and would not be a new press.
    void pressBack() {
        platform::Input::keyDown(platform::KeyCode::Escape);
        engine->step();
        platform::Input::keyUp(platform::KeyCode::Escape);
        engine->step();
    }

    // Panel names from the bottom of the stack to the top, the same order in which a case lists
    // its panels.
    static std::vector<std::string> names(const BackManager& manager) {
        std::vector<std::string> out;
        for (PanelBackScript* p : manager.backStack()) out.push_back(p->gameObject().name);
        return out;
    }
};

TEST_F(BackManagerTest, OnePressOfTheBackKeyByStackSceneAndFlags) {
    // The self-closing cases need the closest reading. With Shop below Reward, Reward's close
    // events hide it, Shop becomes the top and hides on back, so both go and the stack is empty.
    // With Tab below Reward, Tab does not hide on back, so it stays and the result is {"Tab"}.
    const std::vector<Case> cases = {
        {"a panel that hides on the back key", "01_Menu", {{"Shop"}}, {}, {}},
        {"only the top one goes", "01_Menu", {{"Shop"}, {"Chest"}}, {"Shop"}, {}},
        {"a locked top does nothing", "01_Menu", {{"Shop"}, {"Matchmaking", true}}, {"Shop", "Matchmaking"}, {}},
        {"a top that neither closes itself nor hides stays", "01_Menu", {{"Shop"}, {"Sticky", false, false}},
         {"Shop", "Sticky"}, {}},
        {"a top that closes itself takes the next one along when it hides on back", "01_Menu",
         {{"Shop"}, {"Reward", false, false, true}}, {}, {}},
        {"a top that closes itself leaves a next one that does not hide on back", "01_Menu",
         {{"Tab", false, false}, {"Reward", false, false, true}}, {"Tab"}, {}},
        {"the open drop-down closes first and nothing else happens", "01_Menu", {{"Shop"}}, {"Shop"}, {"dropdown"}, true},
        {"an empty stack in the menu asks whether to exit", "01_Menu", {}, {}, {"exit panel"}},
        {"an empty stack with the drop-down down only closes it", "01_Menu", {}, {}, {"dropdown"}, true},
        {"an empty stack in the battle asks whether to quit", "02_Gameplay", {}, {}, {"quit panel"}},
        {"an empty stack in the tutorial battle does nothing", "02_Gameplay", {}, {}, {}, false, true},
        {"the battle closes its panels like the menu", "02_Gameplay", {{"Chat"}}, {}, {}},
        {"the drop-down belongs to the menu only", "02_Gameplay", {}, {}, {"quit panel"}, true},
        {"an empty stack in another scene does nothing", "00_Loading", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->loadFirstScene(c.scene);
        Calls calls;
        RecordingMenu menu(calls);
        RecordingBattle battle(calls);
        menu.dropdownDown = c.dropdownDown;
        // Both controllers are set in every case, whatever the scene, so the choice between them
        // has to come from the scene's name.
        MenuHub::setCurrent(&menu);
        BattleHub::setCurrent(&battle);
        GameObject* holder = GameObject::create("GameplayManager");
        holder->setActive(false); // only its tutorial flag is read
        GameplayManager::instance = holder->addComponent<GameplayManager>();
        GameplayManager::instance->isTutorial = c.tutorial;

        auto* manager = GameObject::create("BackManager")->addComponent<BackManager>();
        for (const Panel& p : c.stack) {
            auto* script = GameObject::create(p.name)->addComponent<PanelBackScript>();
            // The flags are set after the component is added, when the panel may already be on the
            // stack. That works because they matter at the time of the press.
            script->dontDoAnythingOnbackPressed = p.locked;
            script->disableOnBackPressed = p.hidesOnBack;
            if (p.closeHidesSelf)
                script->onCloseEvents.addListener([o = &script->gameObject()] { o->setActive(false); });
        }
        engine->step();
        // Checks the starting point: a panel left over from an earlier case, or one that failed to
        // register, would make the result of the press meaningless.
        ASSERT_EQ(names(*manager).size(), c.stack.size());

        pressBack();
        EXPECT_EQ(names(*manager), c.stackAfter);
        EXPECT_EQ(calls.log, c.calls);
        for (const Panel& p : c.stack) {
            const bool kept = std::find(c.stackAfter.begin(), c.stackAfter.end(), p.name) != c.stackAfter.end();
            // Looking an object up by name finds shown objects only, so null here means the panel
            // was really hidden and not just dropped from the stack.
            EXPECT_EQ(GameObject::find(p.name) != nullptr, kept) << p.name << " shown";
        }
        MenuHub::setCurrent(nullptr);
        BattleHub::setCurrent(nullptr);
    }
}

// Hiding a panel from the middle keeps the order of the rest, and showing it again puts it on top
// instead of back in its old place: A B C becomes A C, then A C B. Hiding and showing count at
// once, while a destroyed panel is checked after a frame.
TEST_F(BackManagerTest, TheStackHoldsTheShownPanelsInTheOrderTheyWereShown) {
    engine->loadFirstScene("01_Menu");
    auto* manager = GameObject::create("BackManager")->addComponent<BackManager>();
    auto* a = GameObject::create("A")->addComponent<PanelBackScript>();
    auto* b = GameObject::create("B")->addComponent<PanelBackScript>();
    auto* c = GameObject::create("C")->addComponent<PanelBackScript>();
    EXPECT_EQ(names(*manager), (std::vector<std::string>{"A", "B", "C"}));
    b->gameObject().setActive(false);
    EXPECT_EQ(names(*manager), (std::vector<std::string>{"A", "C"}));
    b->gameObject().setActive(true);
    EXPECT_EQ(names(*manager), (std::vector<std::string>{"A", "C", "B"}));
    platform::destroy(&a->gameObject());
    engine->step();
    EXPECT_EQ(names(*manager), (std::vector<std::string>{"C", "B"}));

    // A later press of the key after the matchmaking panel locks itself is ignored until it unlocks.
    c->gameObject().setActive(false);
    // B is now alone on the stack. The locked press leaves it there, and the same press after
    // unlocking empties the stack.
    b->setDontDoAnythingOnbackPressed(true);
    pressBack();
    EXPECT_EQ(names(*manager), (std::vector<std::string>{"B"}));
    b->setDontDoAnythingOnbackPressed(false);
    pressBack();
    EXPECT_TRUE(names(*manager).empty());
}

TEST_F(BackManagerTest, AHandlerOnTheBackKeyTakesThePressBeforeTheStack) {
    engine->loadFirstScene("01_Menu");
    auto* manager = GameObject::create("BackManager")->addComponent<BackManager>();
    GameObject::create("Shop")->addComponent<PanelBackScript>();
    int handled = 0;
    GameObject* owner = GameObject::create("Focus");
    // The handler is registered for an owner object and removed by the returned id. While it is in
    // place it uses up the press, so Shop stays; once it is popped, the next press reaches the
    // stack.
    const int id = platform::BackKey::push(*owner, [&] { ++handled; });
    pressBack();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(names(*manager), (std::vector<std::string>{"Shop"}));
    platform::BackKey::pop(id);
    pressBack();
    EXPECT_TRUE(names(*manager).empty());
}

TEST_F(BackManagerTest, LayoutDataDeclaresABackScriptWithItsFlags) {
    // The component types have to be registered before the layout is built, since the data names
    // them by text.
    ScreenComponents::registerAll();
    engine->loadFirstScene("01_Menu");
    auto* manager = GameObject::create("BackManager")->addComponent<BackManager>();
    GameObject* panel = platform::UiLayout::build(nlohmann::json::parse(R"({
        "name": "Matchmaking",
        "components": [{"type": "PanelBackScript", "dontDoAnythingOnbackPressed": true, "disableOnBackPressed": false}]
    })"));
    ASSERT_NE(panel, nullptr);
    auto* script = panel->getComponent<PanelBackScript>();
    ASSERT_NE(script, nullptr);
    // Both values are the reverse of what a newly added script has, so a flag that the loader
    // failed to read would show up here.
    EXPECT_TRUE(script->dontDoAnythingOnbackPressed);
    EXPECT_FALSE(script->disableOnBackPressed);
    EXPECT_EQ(names(*manager), (std::vector<std::string>{"Matchmaking"})) << "shown, so on the stack";
}

} // namespace
