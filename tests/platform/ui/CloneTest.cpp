#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiActionTable.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiLayout.h"

using namespace platform;
using json = nlohmann::json;

class CloneTest : public UiFixture {
protected:
    void TearDown() override {
        UiActions::clear();
        UiFixture::TearDown();
    }
};

// A row of a list, copied live from the one on screen: its subtree, its current look, its references
// and its bindings come along, turned to the copy.
TEST_F(CloneTest, ACloneKeepsItsSubtree) {
    GameObject* root = UiLayout::build(
        {{"name", "Canvas"},
         {"canvas", json::object()},
         {"toggleGroup", json::object()},
         {"children",
          {{{"name", "Row"},
            {"rect", {{"pos", {0, 100}}, {"size", {400, 80}}}},
            {"children",
             {{{"name", "Icon"}, {"image", {{"sprite", "UI/check"}}}},
              {{"name", "Count"}, {"text", {{"text", "1"}}}},
              {{"name", "Pick"}, {"image", json::object()}, {"rect", {{"size", {80, 80}}}},
               {"button", {{"onClick", {{"action", "Row.pick"}, {"arg", 3}}}}}},
              {{"name", "Select"},
               {"rect", {{"anchor", {1, 0.5}}, {"size", {60, 60}}}},
               {"image", json::object()},
               {"toggle", {{"graphic", "Mark"}, {"inGroup", true}, {"isOn", true}}},
               {"children", {{{"name", "Mark"}, {"image", json::object()}}}}},
              {{"name", "Lock"}, {"active", false}}}}}}}});
    ASSERT_NE(root, nullptr);
    GameObject& row = child(*root, "Row");
    child(row, "Count").getComponent<Text>()->setText("12"); // live state, not the layout's
    child(row, "Icon").getComponent<Image>()->color = Color{1, 0, 0, 1};
    int originalClicks = 0;
    child(row, "Pick").getComponent<Button>()->onClick.addListener([&] { ++originalClicks; });

    GameObject* copy = instantiate(row, &root->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Row");
    EXPECT_EQ(copy->transform().parent(), &root->transform());
    const char* order[] = {"Icon", "Count", "Pick", "Select", "Lock"};
    ASSERT_EQ(copy->transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(copy->transform().getChild(i)->gameObject().name, order[i]);
    EXPECT_EQ(child(*copy, "Count").getComponent<Text>()->text(), "12");
    EXPECT_EQ(child(*copy, "Icon").getComponent<Image>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(child(*copy, "Icon").getComponent<Image>()->sprite, child(row, "Icon").getComponent<Image>()->sprite);
    EXPECT_FALSE(child(*copy, "Lock").activeSelf());
    EXPECT_TRUE(child(*copy, "Select/Mark").activeInHierarchy());

    // References inside the subtree turn to the copy's; the group outside it is shared.
    auto* toggle = child(*copy, "Select").getComponent<Toggle>();
    EXPECT_EQ(toggle->graphic.get(), child(*copy, "Select/Mark").getComponent<Image>());
    auto* group = root->getComponent<ToggleGroup>();
    EXPECT_EQ(toggle->group(), group);
    EXPECT_EQ(group->toggles().size(), 2u);
    EXPECT_EQ(group->activeToggle(), toggle); // the copy came on, so the original went off
    EXPECT_FALSE(child(row, "Select").getComponent<Toggle>()->isOn());

    // The copy's button calls its own instance's operation, from itself; the listener that code
    // added to the original stays there.
    std::vector<std::string> picks;
    UiActionTable::of(*copy).bind("Row.pick", [&](const UiActionCall& c) {
        picks.push_back(c.sender->transform().parent()->gameObject().name + "#" + std::to_string(c.arg.toInt()));
    });
    UiActions::bind("Row.pick", [&] { picks.push_back("screen-wide"); });
    copy->getComponent<RectTransform>()->anchoredPosition = {0, -100};
    engine->step();
    tap(child(*copy, "Pick"));
    tap(child(row, "Pick"));
    EXPECT_EQ(picks, (std::vector<std::string>{"Row#3", "screen-wide"}));
    EXPECT_EQ(originalClicks, 1);

    // The copy lives on without its original.
    destroy(&row);
    engine->step();
    EXPECT_TRUE(copy->isAlive());
    EXPECT_EQ(group->toggles().size(), 1u);
    tap(child(*copy, "Pick"));
    EXPECT_EQ(picks.size(), 3u);
}
