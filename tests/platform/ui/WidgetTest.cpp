/*
 * Drives buttons, toggles, sliders, lists, text fields and the back key with simulated pointers,
 * keys and typed text, and checks what their listeners hear. The fixture sets up one canvas, and
 * its helpers hang sized elements and counting buttons under it. Input is posted first and takes
 * effect in the next engine step, so a test posts, steps and then looks. By default an element's
 * position counts from its parent's middle with y upwards, while touches are screen pixels: on the
 * 1280x720 screen an element at {200, 0} is centred on {840, 360}.
 */
#include "UiFixture.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;

class WidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvasObject = GameObject::create("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        canvasObject->addComponent<RectTransform>();
    }
    // Without a parent the element hangs under the canvas. Anchors and pivot keep their defaults,
    // so a caller that needs an edge or a stretch sets them afterwards, as the list and the folded
    // panel do.
    GameObject* element(const char* name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent ? parent : &canvasObject->transform());
        auto* rt = o->addComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    // The listener keeps a reference to the caller's counter, so the counter has to live as long
    // as the button can be clicked. The Image is what touches hit: with it disabled, a tap no
    // longer reaches the button.
    Button* button(const char* name, Vector2 pos, int& clicks, Transform* parent = nullptr) {
        GameObject* o = element(name, pos, {200, 80}, parent);
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        b->onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ButtonRunsItsHandlerOncePerTap) {
    int clicks = 0;
    Button* b = button("Ok", {0, 0}, clicks);
    engine->step();
    tap(b->gameObject());
    EXPECT_EQ(clicks, 1);
    // A frame without input must not repeat the click.
    engine->step();
    EXPECT_EQ(clicks, 1);
    tapAt({20, 20}); // away from it
    EXPECT_EQ(clicks, 1);
    // Pressed on it, released elsewhere: no click, but a press and a release.
    std::vector<std::string> edges;
    // These listeners join after the first tap, so the list holds only the edges of the press that
    // follows.
    b->onPressed.addListener([&] { edges.push_back("pressed"); });
    b->onReleased.addListener([&] { edges.push_back("released"); });
    // Press and release go into separate frames; otherwise there would be no frame in which
    // isPressed() could be seen.
    Input::pointerDown(pointOf(b->gameObject()));
    engine->step();
    EXPECT_TRUE(b->isPressed());
    Input::pointerUp({20, 20});
    engine->step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edges, (std::vector<std::string>{"pressed", "released"}));
    // Only the click's listeners go. The button itself stays live and under the tap, so an
    // unchanged count shows that removal works.
    b->onClick.removeAllListeners();
    tap(b->gameObject());
    EXPECT_EQ(clicks, 1);
}

// Each case switches off one thing that a tap depends on, on a fresh button in the same place, and
// expects no click.
TEST_F(WidgetTest, IgnoredTouchesCases) {
    struct Case {
        const char* name;
        void (*disable)(Button&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.setInteractable(false); }},
        {"button disabled", [](Button& b) { b.setEnabled(false); }},
        {"object inactive", [](Button& b) { b.gameObject().setActive(false); }},
        {"image disabled", [](Button& b) { b.getComponent<Image>()->setEnabled(false); }},
        {"group not interactable", [](Button& b) { b.gameObject().addComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* b = button(c.name, {0, 0}, clicks);
        engine->step();
        // The point is taken while the button still works, so the tap lands exactly where it would
        // have counted.
        const Vector2 at = pointOf(b->gameObject());
        c.disable(*b);
        tapAt(at);
        EXPECT_EQ(clicks, 0);
        // The next case puts its button on the same spot, so this one has to be gone before then.
        destroy(&b->gameObject());
        engine->step();
    }
}

TEST_F(WidgetTest, CanvasGroupBlocksOrPassesTouches) {
    int below = 0, inside = 0;
    Button* under = button("Under", {0, 0}, below);
    // A full-screen panel over the button, with its own button elsewhere.
    GameObject* cover = element("Cover", {0, 0}, {1280, 720});
    // Half transparent, yet it still stops touches: the colour's alpha does not let them through.
    cover->addComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    auto* group = cover->addComponent<CanvasGroup>();
    // Centred on {1040, 560}, well clear of the button below, which covers x 540..740 and y
    // 320..400. A tap on one can therefore never count for the other.
    button("Inside", {400, 200}, inside, &cover->transform());
    engine->step();
    tap(under->gameObject());
    EXPECT_EQ(below, 0); // the cover takes it
    // The flag works on the whole subtree: the cover lets touches through, and its own button
    // stops taking them as well.
    group->blocksRaycasts = false;
    tap(under->gameObject());
    EXPECT_EQ(below, 1); // passes through
    tapAt(pointOf(child(*cover, "Inside")));
    EXPECT_EQ(inside, 0); // nothing in the group takes touches
}

TEST_F(WidgetTest, ARectScaledToNothingTakesNoTouches) {
    int below = 0, onPanel = 0;
    Button* under = button("Under", {0, -200}, below);
    // A drop-down over the button's column, folded up to its top edge as it is while closed.
    GameObject* panel = element("Panel", {0, 300}, {240, 600});
    // With the pivot on the top edge the panel hangs from y 660 down to y 60, and a vertical scale
    // of 0 folds it into the line at y 660. The lower button spans y 120..200 and the panel's own
    // y 220..300, so the open panel covers both places.
    panel->getComponent<RectTransform>()->pivot = {0.5f, 1};
    panel->addComponent<Image>();
    button("OnPanel", {0, -100}, onPanel, &panel->transform());
    engine->step();
    // Measured while the panel is open. Once folded, the child's point would collapse onto the
    // panel's top edge and the tap would test another place.
    const Vector2 inner = pointOf(child(*panel, "OnPanel"));
    panel->transform().setLocalScale({1, 0});
    tap(under->gameObject());
    tapAt(inner);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(onPanel, 0);
    panel->transform().setLocalScale({1, 1});
    tap(under->gameObject());
    EXPECT_EQ(below, 1); // open, the panel covers it
    tapAt(inner);
    EXPECT_EQ(onPanel, 1);
}

TEST_F(WidgetTest, ToggleAndSliderFollowTouches) {
    GameObject* t = element("Toggle", {-300, 0}, {60, 60});
    t->addComponent<Image>();
    GameObject* check = element("Check", {0, 0}, {40, 40}, &t->transform());
    auto* toggle = t->addComponent<Toggle>();
    toggle->graphic = check->addComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.addListener([&](bool on) { changes.push_back(on); });

    GameObject* s = element("Slider", {200, 0}, {400, 40});
    s->addComponent<Image>();
    auto* slider = s->addComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    engine->step();

    // The middle of the toggle lies under the check mark, a child with an Image of its own, and
    // the taps must still reach the toggle. It starts off, so the first change is true.
    tap(*t);
    tap(*t);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(check->getComponent<Image>()->color.a, 0);

    // The slider spans x 640..1040 on screen: a drag from a quarter to beyond the left end, a press at 3/4.
    drag({740, 360}, {300, 360});
    // The drag starts at 2.5 and ends 340 px left of the slider, where the value stops at the
    // minimum.
    EXPECT_FLOAT_EQ(slider->value(), 0);
    tapAt({940, 360});
    EXPECT_FLOAT_EQ(slider->value(), 8); // 7.5 rounded
}

TEST_F(WidgetTest, ListScrollsByDragAndStaysInBounds) {
    GameObject* view = element("Scroll", {0, 0}, {400, 300});
    view->addComponent<Image>();
    view->addComponent<Mask>();
    auto* scroll = view->addComponent<ScrollView>();
    GameObject* content = element("Content", {0, 0}, {0, 0}, &view->transform());
    auto* crt = content->getComponent<RectTransform>();
    // Anchored along the view's top edge with a top pivot, the content takes the view's width and
    // grows downwards as rows are added.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    content->addComponent<ListLayout>()->spacing = 10;
    scroll->content = crt;
    // Sized up front because the listeners keep references to the elements; growing the vector
    // later would leave them dangling.
    std::vector<int> clicks(10);
    for (int i = 0; i < 10; ++i) {
        Button* b = button(("Row" + std::to_string(i)).c_str(), {}, clicks[static_cast<size_t>(i)], &content->transform());
        // Replaces the helper's 200x80: the width is left to the layout, and the height of 90
        // gives a pitch of 100 with the spacing.
        b->getComponent<RectTransform>()->sizeDelta = {0, 90};
    }
    engine->step();
    canvas->layout();
    EXPECT_FLOAT_EQ(crt->size().y, 10 * 90 + 9 * 10);
    // 1 is the top of the list and 0 its bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, 990 - 300);

    // A drag up by 200 px that starts on a row scrolls and does not click the row.
    const Vector2 row0 = pointOf(child(*content, "Row0"));
    drag(row0, row0 + Vector2{0, 200});
    // The press began on a button, but once it turns into a drag the scroll view has it and the
    // release is no click.
    EXPECT_EQ(clicks[0], 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 690, 1e-3);
    // Far beyond the end: clamped at the bottom.
    drag({640, 300}, {640, 1500}, 6);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // The last row is now in view and takes a tap.
    tap(child(*content, "Row9"));
    EXPECT_EQ(clicks[9], 1);
    scroll->setVerticalNormalizedPosition(1);
    // The view's top edge is at 360 + 150, and the row's middle lies half its height below that.
    EXPECT_NEAR(pointOf(child(*content, "Row0")).y, 360 + 150 - 45, 1e-3);
    // A row scrolled out of the viewport is masked: a tap there lands on nothing.
    tapAt(pointOf(child(*content, "Row5")));
    EXPECT_EQ(clicks[5], 0);
}

TEST_F(WidgetTest, BackKeyReachesOnlyTheTopmostHandler) {
    std::vector<std::string> calls;
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    BackKey::push(*a, [&] { calls.push_back("A"); });
    // The returned id is what pop takes; the latest handler pushed is the one that hears the key.
    const int top = BackKey::push(*b, [&] { calls.push_back("B"); });
    Input::keyDown(KeyCode::Escape);
    engine->step();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    BackKey::pop(top);
    // The release goes in before the second press, so the step sees a new press and not a key
    // still held.
    Input::keyUp(KeyCode::Escape);
    Input::keyDown(KeyCode::Escape);
    engine->step();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    // A handler whose owner is destroyed is gone.
    BackKey::push(*b, [&] { calls.push_back("B again"); });
    destroy(b);
    // This step lets the destruction finish before the key goes down. Were the handler still
    // there, the last entry would be "B again".
    engine->step();
    Input::keyUp(KeyCode::Escape);
    Input::keyDown(KeyCode::Escape);
    engine->step();
    EXPECT_EQ(calls.back(), "A");
}

TEST_F(WidgetTest, APressNoHandlerTakesStaysUnclaimedForItsFrame) {
    int calls = 0;
    GameObject* a = GameObject::create("A");
    const int id = BackKey::push(*a, [&] { ++calls; });
    Input::keyDown(KeyCode::Escape);
    engine->step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(BackKey::unclaimedPress()) << "the handler took it";

    BackKey::pop(id);
    Input::keyUp(KeyCode::Escape);
    Input::keyDown(KeyCode::Escape);
    engine->step();
    EXPECT_TRUE(BackKey::unclaimedPress());
    // Escape is still held here. Holding it is not a new press, so the flag falls after one frame.
    engine->step();
    EXPECT_FALSE(BackKey::unclaimedPress()) << "only in the frame of the press";
    EXPECT_EQ(calls, 1);
}

TEST_F(WidgetTest, InputFieldTakesTypedPersianTextWhileFocused) {
    GameObject* f = element("Name", {0, 0}, {400, 60});
    f->addComponent<Image>();
    GameObject* label = element("Text", {0, 0}, {400, 60}, &f->transform());
    GameObject* hint = element("Placeholder", {0, 0}, {400, 60}, &f->transform());
    auto* field = f->addComponent<InputField>();
    field->textComponent = label->addComponent<Text>();
    field->placeholder = hint->addComponent<Text>();
    // The limit counts characters, not bytes: each Persian letter takes two bytes in UTF-8, so
    // four letters already fill eight.
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    engine->step();

    Input::typeText("x");
    engine->step();
    EXPECT_EQ(field->text(), ""); // not focused
    tap(*f);
    EXPECT_TRUE(field->isFocused());
    Input::typeText("سلام");
    engine->step();
    EXPECT_EQ(label->getComponent<Text>()->text(), "سلام");
    EXPECT_FALSE(hint->getComponent<Text>()->enabled());
    // Key and text share one frame, and the text is applied first although the key was posted
    // first. The other order would remove the last letter, then cut at six and leave "سلای 1".
    Input::keyDown(KeyCode::Backspace);
    Input::typeText("ی 123"); // cut at six characters
    engine->step();
    EXPECT_EQ(field->text(), "سلامی"); // typed and cut to "سلامی ", then the frame's Backspace
    Input::keyUp(KeyCode::Backspace);
    tapAt({20, 20}); // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{field->text()}));

    field->contentType = InputField::ContentType::Password;
    field->setText("ab");
    EXPECT_EQ(label->getComponent<Text>()->text(), "**");
}

// An object made by a main-thread action (a tap's handler, an HTTP reply handed to the main thread) wakes
// at once, and starts and updates first in the next frame, as one made by a component's update does.
TEST_F(WidgetTest, AnObjectMadeByAMainThreadActionStartsInTheNextFrame) {
    // Static because the member functions of a local struct cannot use the test's automatic
    // variables. It is cleared for each case.
    static std::vector<std::string> seen;
    struct Made : Component {
        void awake() override { seen.push_back(std::to_string(Time::frameCount()) + " awake"); }
        void start() override { seen.push_back(std::to_string(Time::frameCount()) + " start"); }
        void update() override { seen.push_back(std::to_string(Time::frameCount()) + " update"); }
    };
    auto make = [] { GameObject::create("made")->addComponent<Made>(); };
    int clicks = 0;
    Button* b = button("Make", {0, 0}, clicks);
    b->onClick.addListener(make);
    engine->step();

    struct Case {
        const char* what;
        std::function<void()> act; // the action, in a frame of its own
    };
    const Case cases[] = {
        {"a tap", [&] { tap(b->gameObject()); }},
        {"an HTTP reply", [&] {
             engine->mainThread().post(make);
             engine->step();
         }},
    };
    for (const Case& c : cases) {
        seen.clear();
        // The action runs one frame itself, so its frame is the next number. From frame 5 the
        // entries read "6 awake", "7 start", "7 update".
        const int frame = Time::frameCount() + 1;
        c.act();
        engine->step();
        const std::vector<std::string> expected = {std::to_string(frame) + " awake", std::to_string(frame + 1) + " start",
                                                   std::to_string(frame + 1) + " update"};
        EXPECT_EQ(seen, expected) << c.what;
        // The next case makes another object of the same name, and a survivor would add its own
        // updates to the list.
        destroy(GameObject::find("made"));
        engine->step();
    }
}
