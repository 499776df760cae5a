/*
 * Builds object trees from JSON and checks how they behave: components declared in data, templates
 * pulled in by include, and named operations called by buttons, toggles and sliders. The fixture
 * registers a test component before each test and drops the bound operations afterwards. Tests
 * that need assets of their own write them to a temporary folder and point the resource root at it
 * until teardown. Operations are bound after the tree is built, and the lambdas record their calls
 * in local vectors, which the test compares after taps, direct invocations or value changes.
 */
#include "LogCapture.h"
#include "TempFolder.h"
#include "UiFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiActionTable.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiLayout.h"

#include <filesystem>
#include <fstream>

using namespace platform;
using json = nlohmann::json;

namespace {

// A component of a higher layer, declared by layout data: what it sees when it wakes.
class Probe : public Component {
public:
    // The factory fills this after addComponent has returned, so a component that woke inside
    // addComponent would still see it empty.
    std::string field;
    std::string seenField;
    // -1 means onEnable has not run; waking on a node without children would give 0 instead.
    int seenChildren = -1;

protected:
    // Takes a snapshot at the moment of waking. Reading the field later would look right even if
    // the component had woken before its parameters were set.
    void onEnable() override {
        seenField = field;
        seenChildren = transform().childCount();
    }
};

} // namespace

class LayoutDataTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The throw matters to the test of bad declarations, which expects an exception from a
        // factory to end as a logged error and a null layout.
        UiComponents::registerType("Probe", [](GameObject& o, const json& j) {
            if (!j.contains("field")) throw std::runtime_error("Probe needs a field");
            o.addComponent<Probe>()->field = j.at("field").get<std::string>();
        });
    }
    // Bound lambdas hold references to locals of the test body, so they must be gone before
    // anything can call them again. An empty oldRoot is taken to mean that useAssets was not
    // called and the root is unchanged.
    void TearDown() override {
        UiActions::clear();
        if (!oldRoot.empty()) Resources::setRoot(oldRoot);
        UiFixture::TearDown();
    }
    // Layout assets in a folder of their own.
    void useAssets(const std::vector<std::pair<std::string, json>>& files) {
        // Call this once per test: a second call would save the temporary folder as the old root,
        // and teardown would then restore the wrong one.
        oldRoot = Resources::root();
        Resources::setRoot(folder.path());
        // An ofstream creates no folders, so Screens has to exist before a file such as
        // Screens/Row.json can be opened.
        std::filesystem::create_directories(std::filesystem::path(folder.path()) / "Screens");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a layout reads them.
        for (const auto& [name, data] : files) std::ofstream(folder.file(name + ".json")) << data.dump();
    }
    // json::object() asks for a canvas with no settings given; bare braces would become a JSON
    // null.
    static json canvasWith(json children) {
        return {{"name", "Canvas"}, {"canvas", json::object()}, {"children", std::move(children)}};
    }
    // Being a fixture member, the folder is destroyed after TearDown, when the resource root no
    // longer points into it.
    TempFolder folder;
    std::string oldRoot;
};

// Waking has to wait for two things: the parameters the factory sets and the children of the node.
// Coins has the children A and B, so its probe must have counted 2.
TEST_F(LayoutDataTest, DeclaredComponentsWakeWithTheirParametersAndChildren) {
    // json::array is spelled out because nlohmann turns a braced list whose elements all look like
    // key and value pairs into an object.
    const json layout = canvasWith(json::array({
        {{"name", "Coins"},
         {"components", json::array({{{"type", "Probe"}, {"field", "coin"}},
                                     {{"type", "AudioSource"}, {"clip", "Sounds/click.wav"}, {"volume", 0.5}}})},
         {"children", json::array({{{"name", "A"}}, {{"name", "B"}}})}},
        {{"name", "Hidden"}, {"active", false}, {"components", json::array({{{"type", "Probe"}, {"field", "gem"}}})}},
    }));
    GameObject* root = UiLayout::build(layout);
    ASSERT_NE(root, nullptr);
    auto* probe = child(*root, "Coins").getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->seenField, "coin");
    EXPECT_EQ(probe->seenChildren, 2);
    auto* sound = child(*root, "Coins").getComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    // This test leaves the resource root alone, so the clip must be found among the ordinary
    // assets.
    EXPECT_NE(sound->clip, nullptr);
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);
    // A component of an inactive node wakes when the node is shown.
    auto* hidden = child(*root, "Hidden").getComponent<Probe>();
    EXPECT_EQ(hidden->seenChildren, -1);
    child(*root, "Hidden").setActive(true);
    EXPECT_EQ(hidden->seenField, "gem");
}

TEST_F(LayoutDataTest, AnAnimatorDeclaredWithItsControllerPlays) {
    useAssets({{"Pulse", {{"states", json::array({{{"name", "Beat"},
                                                  {"clip", {{"length", 1},
                                                            {"tracks", json::array({{{"property", "localScale"},
                                                                                     {"keys", {{0, 1}, {1, 3}}}}})}}}}})}}}});
    GameObject* root = UiLayout::build(
        canvasWith(json::array({{{"name", "Badge"}, {"components", json::array({{{"type", "Animator"}, {"controller", "Pulse"}}})}}})));
    ASSERT_NE(root, nullptr);
    auto* animator = child(*root, "Badge").getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The only state is current right after the build, with no engine step in between.
    EXPECT_EQ(animator->currentState(), "Beat");
    // Half a second lies midway between the keys (0, 1) and (1, 3), so the scale is 1 + 0.5 * (3 -
    // 1) = 2.
    animator->advance(0.5f);
    EXPECT_FLOAT_EQ(child(*root, "Badge").transform().localScale().x, 2);
}

TEST_F(LayoutDataTest, BadComponentDeclarationsFailTheLayoutClearly) {
    LogCapture log;
    const json cases[] = {
        {{"type", "NoSuchComponent"}},
        {{"field", "coin"}},                          // no type
        {{"type", "Probe"}},                          // the factory refuses it
        {{"type", "AudioSource"}, {"group", "loud"}}, // a bad parameter of an engine component
        {{"type", "Animator"}, {"controller", "Animations/Missing"}},
    };
    for (const json& c : cases) {
        SCOPED_TRACE(c.dump());
        // Without this, an error left by an earlier case would satisfy the check for a case that
        // fails silently.
        log.errors.clear();
        EXPECT_EQ(UiLayout::build({{"name", "Panel"}, {"components", json::array({c})}}), nullptr);
        EXPECT_FALSE(log.errors.empty());
    }
}

TEST_F(LayoutDataTest, IncludedTemplatesTakeTheNodesNameRectAndActiveFlag) {
    // Loop has itself as a child, so expanding it would never end by itself; the end of the test
    // relies on a limit to the nesting depth.
    useAssets({{"Screens/Row",
                {{"name", "Row"},
                 {"rect", {{"size", {100, 40}}}},
                 {"children", json::array({{{"name", "Label"}}, {{"name", "Icon"}}})}}},
               {"Screens/Loop", {{"name", "Loop"}, {"children", json::array({{{"include", "Screens/Loop"}}})}}}});
    GameObject* root = UiLayout::build(canvasWith(json::array({
        {{"include", "Screens/Row"}},
        {{"include", "Screens/Row"}, {"name", "RowTemplate"}, {"active", false}, {"rect", {{"size", {300, 60}}}}},
    })));
    ASSERT_NE(root, nullptr);
    // An include node becomes the template's root rather than a wrapper around it, so two includes
    // give two children.
    ASSERT_EQ(root->transform().childCount(), 2);
    GameObject& row = child(*root, "Row");
    EXPECT_EQ(row.transform().getChild(1)->gameObject().name, "Icon");
    GameObject& item = child(*root, "RowTemplate");
    EXPECT_FALSE(item.activeSelf());
    EXPECT_EQ(item.transform().childCount(), 2);
    EXPECT_EQ(item.getComponent<RectTransform>()->sizeDelta, (Vector2{300, 60}));
    // The first include overrides nothing and keeps 100 x 40, which also shows that the second
    // one's rect did not change the shared template.
    EXPECT_EQ(row.getComponent<RectTransform>()->sizeDelta, (Vector2{100, 40}));

    LogCapture log;
    EXPECT_EQ(UiLayout::build({{"include", "Screens/Loop"}}), nullptr); // a clear error, not a stack overflow
    EXPECT_TRUE(log.contains("includes nest too deep"));
    EXPECT_EQ(UiLayout::build({{"include", "Screens/Missing"}}), nullptr);
    EXPECT_TRUE(log.contains("no layout 'Screens/Missing' to include"));
}

// Three copies of one shop layout: each binds its own operations, and a press reaches its own copy
// with the argument the layout gives the button.
TEST_F(LayoutDataTest, ActionsBelongToTheirInstanceAndCarryTheirArgument) {
    const json shop = canvasWith(json::array({
        {{"name", "Buy"}, {"image", json::object()}, {"rect", {{"pos", {-200, 0}}, {"size", {100, 100}}}},
         {"button", {{"onClick", {{"action", "Shop.buy"}, {"arg", 2}}}}}},
        {{"name", "Close"}, {"image", json::object()}, {"rect", {{"pos", {200, 0}}, {"size", {100, 100}}}},
         {"button", {{"onClick", json::array({"Shop.close", {{"action", "Shop.log"}, {"arg", "closed"}}})}}}},
    }));
    std::vector<std::pair<int, int>> bought; // (instance, arg)
    std::vector<std::string> global;
    GameObject* shops[3];
    for (int i = 0; i < 3; ++i) {
        shops[i] = UiLayout::build(shop);
        ASSERT_NE(shops[i], nullptr);
        // The button is built before its operation exists, so the name has to be looked up at the
        // press. The index is captured by value because the loop variable is gone by then.
        UiActionTable::of(*shops[i]).bind("Shop.buy", [&bought, i](const UiActionCall& c) { bought.push_back({i, c.arg.toInt()}); });
        // All copies have their buttons at the same places on the screen, so just the middle one
        // stays active and a tap cannot land on another.
        shops[i]->setActive(i == 1);
    }
    UiActions::bind("Shop.close", [&] { global.push_back("close"); });
    UiActions::bind("Shop.log", [&](const UiActionCall& c) { global.push_back(c.arg.toString() + " by " + c.sender->name); });
    engine->step();
    tap(child(*shops[1], "Buy"));
    EXPECT_EQ(bought, (std::vector<std::pair<int, int>>{{1, 2}}));
    tap(child(*shops[1], "Close")); // bound nowhere on the instance: the screen-wide operations, in order
    EXPECT_EQ(global, (std::vector<std::string>{"close", "closed by Close"}));

    // Code that presses the button runs the same bindings; an instance that is gone binds nothing.
    child(*shops[2], "Buy").getComponent<Button>()->onClick.invoke();
    // Copy 2 is inactive and could not be tapped, yet invoking its event directly still finds the
    // table on its own root.
    EXPECT_EQ(bought.back(), (std::pair<int, int>{2, 2}));
    // The instance number -1 marks calls that reach the screen-wide operation instead of a copy's
    // own.
    UiActions::bind("Shop.buy", [&](const UiActionCall& c) { bought.push_back({-1, c.arg.toInt()}); });
    GameObject* detached = &child(*shops[0], "Buy");
    // The button leaves copy 0 before that root is destroyed, so it survives but has no table
    // above it any more. Its press must then fall back to the screen-wide operation, still with
    // the argument 2.
    detached->transform().setParent(nullptr);
    destroy(shops[0]);
    engine->step();
    detached->getComponent<Button>()->onClick.invoke();
    EXPECT_EQ(bought.back(), (std::pair<int, int>{-1, 2}));
}

// An operation gets the control's new value in `value`, apart from the fixed `arg` of the layout.
// The toggle starts off, so two taps report true and then false.
TEST_F(LayoutDataTest, TogglesAndSlidersHandTheirValueToTheirOperations) {
    GameObject* root = UiLayout::build(canvasWith(json::array({
        {{"name", "Check"}, {"image", json::object()}, {"rect", {{"pos", {0, 100}}, {"size", {80, 80}}}},
         {"toggle", {{"isOn", false}, {"onValueChanged", "Settings.music"}}}},
        {{"name", "Volume"}, {"image", json::object()}, {"rect", {{"pos", {0, -100}}, {"size", {400, 40}}}},
         {"slider", {{"min", 0}, {"max", 10}, {"whole", true}, {"onValueChanged", {{"action", "Settings.volume"}, {"arg", "sfx"}}}}}},
    })));
    ASSERT_NE(root, nullptr);
    std::vector<UiValue> music;
    std::vector<std::pair<std::string, float>> volume;
    UiActions::bind("Settings.music", [&](const UiActionCall& c) { music.push_back(c.value); });
    UiActions::bind("Settings.volume", [&](const UiActionCall& c) { volume.push_back({c.arg.toString(), c.value.toFloat()}); });
    engine->step();
    GameObject& check = child(*root, "Check");
    tap(check);
    tap(check);
    EXPECT_EQ(music, (std::vector<UiValue>{true, false}));
    // A value set from code is reported just as a dragged one would be. 7 is whole and within 0 to
    // 10, so it arrives unchanged.
    child(*root, "Volume").getComponent<Slider>()->setValue(7);
    EXPECT_EQ(volume, (std::vector<std::pair<std::string, float>>{{"sfx", 7.0f}}));
}
