#include "UiFixture.h"

#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiLayout.h"

using namespace platform;
using json = nlohmann::json;

class GroupAndGridTest : public UiFixture {};

// Three tabs of a tab bar: one is on at a time, whatever turns another on.
TEST_F(GroupAndGridTest, AToggleGroupKeepsExactlyOneOn) {
    json tabs = json::array();
    for (int i = 0; i < 3; ++i)
        tabs.push_back({{"name", "Tab" + std::to_string(i)},
                        {"image", json::object()},
                        {"rect", {{"pos", {-300 + 300 * i, 0}}, {"size", {200, 80}}}},
                        {"toggle", {{"isOn", i == 0}, {"inGroup", true}}}});
    GameObject* root = UiLayout::build(
        {{"name", "Canvas"}, {"canvas", json::object()}, {"children", {{{"name", "Tabs"}, {"toggleGroup", json::object()}, {"children", tabs}}}}});
    ASSERT_NE(root, nullptr);
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) t[i] = child(*root, "Tabs/Tab" + std::to_string(i)).getComponent<Toggle>();
    auto* group = child(*root, "Tabs").getComponent<ToggleGroup>();
    ASSERT_EQ(group->toggles().size(), 3u);
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) t[i]->onValueChanged.addListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
    auto onCount = [&] { return t[0]->isOn() + t[1]->isOn() + t[2]->isOn(); };
    engine->step();

    tap(t[2]->gameObject());
    EXPECT_EQ(group->activeToggle(), t[2]);
    EXPECT_EQ(onCount(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"})); // the old tab hears it first
    tap(t[2]->gameObject()); // the tab that is on stays on
    EXPECT_TRUE(t[2]->isOn());
    t[1]->setIsOn(true); // code switches tabs the same way
    EXPECT_EQ(group->activeToggle(), t[1]);
    EXPECT_EQ(onCount(), 1);

    group->allowSwitchOff = true;
    tap(t[1]->gameObject());
    EXPECT_EQ(onCount(), 0);
    // A toggle that is gone leaves its group.
    destroy(&t[0]->gameObject());
    engine->step();
    EXPECT_EQ(group->toggles().size(), 2u);
}

// Twelve avatars in rows of five, from the right as the Persian screens read, and the content's height
// fits the three rows.
TEST_F(GroupAndGridTest, AGridOfTwelvePlacesItsCellsRowByRow) {
    json items = json::array();
    for (int i = 0; i < 12; ++i) items.push_back({{"name", "Avatar" + std::to_string(i)}, {"image", json::object()}});
    items.push_back({{"name", "Hidden"}, {"active", false}});
    GameObject* root = UiLayout::build(
        {{"name", "Canvas"},
         {"canvas", json::object()},
         {"children",
          {{{"name", "Grid"},
            {"rect", {{"anchor", {0.5, 1}}, {"pivot", {0.5, 1}}, {"size", {560, 0}}}},
            {"grid", {{"cellSize", {100, 120}}, {"spacing", {10, 20}}, {"padding", {5, 5, 8, 8}}, {"rightToLeft", true}, {"fitContent", true}, {"columns", 5}}},
            {"children", items}}}}});
    ASSERT_NE(root, nullptr);
    auto* canvas = root->getComponent<Canvas>();
    canvas->setScreenSize({1280, 720});
    canvas->layout();
    GameObject& grid = child(*root, "Grid");
    EXPECT_FLOAT_EQ(grid.getComponent<RectTransform>()->size().y, 8 + 3 * 120 + 2 * 20 + 8);
    // The grid's top right corner in canvas space.
    Vector2 corners[4];
    grid.getComponent<RectTransform>()->worldCorners(corners);
    const Vector2 topRight = corners[2];
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        auto* rt = child(grid, "Avatar" + std::to_string(i)).getComponent<RectTransform>();
        EXPECT_EQ(rt->size(), (Vector2{100, 120}));
        Vector2 c[4];
        rt->worldCorners(c);
        const int row = i / 5, column = i % 5;
        EXPECT_NEAR(c[2].x, topRight.x - 5 - column * 110, 1e-3);
        EXPECT_NEAR(c[2].y, topRight.y - 8 - row * 140, 1e-3);
    }
    // Without a fixed count, a row holds as many cells as the width does.
    auto* g = GameObject::create("Free")->addComponent<GridLayout>();
    g->cellSize = {100, 100};
    g->spacing = {10, 0};
    EXPECT_EQ(g->columnsIn(319), 2);
    EXPECT_EQ(g->columnsIn(320), 3); // no spacing after the last cell
    EXPECT_EQ(g->columnsIn(50), 1);
}
