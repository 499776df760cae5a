/*
 * Turns a JSON node into a tree of game objects, each with a rectangle and the widgets its keys
 * ask for. UiLayout::load reads the asset and hands it to build, which recurses through buildNode;
 * an include is loaded and built in the node's place. Within a node the visuals and containers
 * come first, then the children, then the widgets that point at those children, then the
 * registered components. A bad value throws: buildNode destroys its object and adds the node's
 * name to the message, and build turns the exception into a log line and a null result.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiActionBinding.h"
#include "platform/ui/UiComponents.h"

#include <stdexcept>

namespace platform {

namespace {

using json = nlohmann::json;

// An absent key gives the fallback, but a present one must hold at least two numbers: at() throws
// on a shorter array, and further elements are ignored.
Vector2 vec(const json& j, const char* key, Vector2 fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    return {v.at(0).get<float>(), v.at(1).get<float>()};
}

// The fallback covers only an absent "color" key. A string that Color::fromHex rejects stops the
// build.
Color colour(const json& j, Color fallback) {
    if (!j.contains("color")) return fallback;
    const auto c = Color::fromHex(j.at("color").get<std::string>());
    if (!c) throw std::runtime_error("bad colour " + j.at("color").get<std::string>());
    return *c;
}

// Maps a JSON string to an enum value by an exact, case-sensitive match. The fallback is for an
// absent key only: "align": "Center" matches none of the names that text() passes, so the build
// fails with "bad align 'Center'".
template <class E>
E pick(const json& j, const char* key, std::initializer_list<std::pair<const char*, E>> names, E fallback) {
    if (!j.contains(key)) return fallback;
    const std::string v = j.at(key).get<std::string>();
    for (const auto& [name, value] : names)
        if (v == name) return value;
    throw std::runtime_error(std::string("bad ") + key + " '" + v + "'");
}

// Resolves a reference such as "fill": "Track/Fill" to a component of the node at that path. No
// key gives null and an empty path means o itself. A node that is missing or has no T throws, so a
// mistyped path fails the build instead of leaving a null reference. The children must exist
// before this is called.
template <class T>
T* findBelow(GameObject& o, const json& j, const char* key) {
    if (!j.contains(key)) return nullptr;
    const std::string path = j.at(key).get<std::string>();
    Transform* t = path.empty() ? &o.transform() : o.transform().find(path);
    T* c = t ? t->gameObject().getComponent<T>() : nullptr;
    if (!c) throw std::runtime_error(std::string(key) + ": no such element '" + path + "'");
    return c;
}

// With "stretch", the pivot is the only other key read; anchors, "pos" and "size" beside it are
// ignored. Otherwise each absent key leaves the component's current value.
void rect(RectTransform& rt, const json& j) {
    if (j.contains("stretch")) {
        const json& s = j.at("stretch");
        rt.pivot = vec(j, "pivot", rt.pivot);
        rt.stretch(s.at(0).get<float>(), s.at(1).get<float>(), s.at(2).get<float>(), s.at(3).get<float>());
        return;
    }
    rt.anchorMin = vec(j, "anchorMin", rt.anchorMin);
    rt.anchorMax = vec(j, "anchorMax", rt.anchorMax);
    // A single anchor wins over anchorMin and anchorMax: "anchor": [0.5, 1] puts both at (0.5, 1),
    // whatever the two lines above read.
    if (j.contains("anchor")) rt.anchorMin = rt.anchorMax = vec(j, "anchor", {});
    rt.pivot = vec(j, "pivot", rt.pivot);
    rt.anchoredPosition = vec(j, "pos", rt.anchoredPosition);
    rt.sizeDelta = vec(j, "size", rt.sizeDelta);
}

// Apart from the sprite and the colour, an absent key writes the default given here, whatever
// value the component started with.
void image(GameObject& o, const json& j) {
    auto* img = o.addComponent<Image>();
    if (j.contains("sprite")) img->setSprite(j.at("sprite").get<std::string>());
    img->color = colour(j, img->color);
    img->type = pick(j, "type", {{"simple", Image::Type::Simple}, {"sliced", Image::Type::Sliced}, {"filled", Image::Type::Filled}},
                     Image::Type::Simple);
    img->fillMethod = pick(j, "fillMethod",
                           {{"horizontal", Image::FillMethod::Horizontal}, {"vertical", Image::FillMethod::Vertical},
                            {"radial", Image::FillMethod::Radial360}},
                           Image::FillMethod::Horizontal);
    // value() uses its default only when the key is absent; a value of the wrong type, such as a
    // text for a number, throws and fails the build.
    img->fillOrigin = j.value("fillOrigin", 0);
    img->fillClockwise = j.value("clockwise", true);
    img->setFillAmount(j.value("fill", 1.0f));
    img->raycastTarget = j.value("raycastTarget", true);
    img->preserveAspect = j.value("preserveAspect", false);
}

// Text is right-to-left and wrapped unless the data says otherwise and, unlike an image, is not a
// raycast target by default.
void text(GameObject& o, const json& j) {
    auto* t = o.addComponent<Text>();
    t->setText(j.value("text", ""));
    t->font = j.value("font", "");
    t->fontSize = j.value("size", t->fontSize);
    t->color = colour(j, t->color);
    t->alignment = pick(j, "align",
                        {{"upperLeft", Text::Alignment::UpperLeft}, {"upperCenter", Text::Alignment::UpperCenter},
                         {"upperRight", Text::Alignment::UpperRight}, {"middleLeft", Text::Alignment::MiddleLeft},
                         {"middleCenter", Text::Alignment::MiddleCenter}, {"middleRight", Text::Alignment::MiddleRight},
                         {"lowerLeft", Text::Alignment::LowerLeft}, {"lowerCenter", Text::Alignment::LowerCenter},
                         {"lowerRight", Text::Alignment::LowerRight}},
                        t->alignment);
    t->rightToLeft = j.value("rtl", true);
    t->wrap = j.value("wrap", true);
    t->bestFit = j.value("bestFit", false);
    t->minFontSize = j.value("minSize", t->minFontSize);
    t->lineSpacing = j.value("lineSpacing", 1.0f);
    t->raycastTarget = j.value("raycastTarget", false);
}

// "padding": [left, right, top, bottom] of a list or a grid.
template <class Layout>
void padding(Layout& l, const json& j) {
    if (!j.contains("padding")) return;
    // Once the key is present all four numbers are required; at() throws on a shorter array.
    const json& p = j.at("padding");
    l.paddingLeft = p.at(0).get<float>();
    l.paddingRight = p.at(1).get<float>();
    l.paddingTop = p.at(2).get<float>();
    l.paddingBottom = p.at(3).get<float>();
}

void grid(GameObject& o, const json& j) {
    auto* g = o.addComponent<GridLayout>();
    g->cellSize = vec(j, "cellSize", g->cellSize);
    g->spacing = vec(j, "spacing", g->spacing);
    padding(*g, j);
    g->columns = j.value("columns", 0);
    g->rightToLeft = j.value("rightToLeft", false);
    // Off by default here, whereas a list fits its content unless told not to.
    g->fitContent = j.value("fitContent", false);
}

// The control's named operations: called from its object, with the event's value.
template <class... Args>
void bindActions(UiEvent<Args...>& event, GameObject& o, const json& j, const char* key) {
    // Without the key the event is left untouched, so it gets neither a sender nor actions from
    // the layout.
    if (!j.contains(key)) return;
    event.setSender(&o);
    for (UiActionBinding& b : UiActionBinding::parseList(j.at(key))) event.addAction(std::move(b));
}

// Widgets that refer to nodes below them, once the children exist.
void widgets(GameObject& o, const json& node) {
    if (node.contains("button")) {
        auto* b = o.addComponent<Button>();
        bindActions(b->onClick, o, node.at("button"), "onClick");
        b->setInteractable(node.at("button").value("interactable", true));
    }
    if (node.contains("toggle")) {
        const json& j = node.at("toggle");
        auto* t = o.addComponent<Toggle>();
        t->graphic = findBelow<Graphic>(o, j, "graphic");
        t->setIsOnWithoutNotify(j.value("isOn", false));
        // The group can be on this node or above it. buildNode adds a node's ToggleGroup before it
        // builds the children and calls widgets, so the group already exists at this point.
        if (j.value("inGroup", false)) {
            auto* group = o.getComponentInParent<ToggleGroup>();
            if (!group) throw std::runtime_error("inGroup: no toggleGroup here or above");
            t->setGroup(group);
        }
        // Bound after the state and the group are set, so nothing done above can run the layout's
        // actions while the tree is being built.
        bindActions(t->onValueChanged, o, j, "onValueChanged");
    }
    if (node.contains("slider")) {
        const json& j = node.at("slider");
        auto* s = o.addComponent<Slider>();
        s->minValue = j.value("min", 0.0f);
        s->maxValue = j.value("max", 1.0f);
        s->wholeNumbers = j.value("whole", false);
        s->direction = pick(j, "direction",
                            {{"leftToRight", Slider::Direction::LeftToRight}, {"rightToLeft", Slider::Direction::RightToLeft},
                             {"bottomToTop", Slider::Direction::BottomToTop}, {"topToBottom", Slider::Direction::TopToBottom}},
                            Slider::Direction::LeftToRight);
        s->fillRect = findBelow<RectTransform>(o, j, "fill");
        s->handleRect = findBelow<RectTransform>(o, j, "handle");
        // The range, whole-number flag and rectangles are in place before the value is passed in.
        // Without "value" the slider starts at its minimum: "min": 5, "max": 10 starts at 5.
        s->setValueWithoutNotify(j.value("value", s->minValue));
        bindActions(s->onValueChanged, o, j, "onValueChanged");
    }
    if (node.contains("scroll")) {
        const json& j = node.at("scroll");
        auto* s = o.addComponent<ScrollView>();
        s->content = findBelow<RectTransform>(o, j, "content");
        s->viewport = findBelow<RectTransform>(o, j, "viewport");
        s->horizontal = j.value("horizontal", false);
        s->vertical = j.value("vertical", true);
    }
    if (node.contains("input")) {
        const json& j = node.at("input");
        auto* f = o.addComponent<InputField>();
        f->textComponent = findBelow<Text>(o, j, "text");
        f->placeholder = findBelow<Graphic>(o, j, "placeholder");
        f->contentType = pick(j, "contentType",
                              {{"standard", InputField::ContentType::Standard}, {"integer", InputField::ContentType::IntegerNumber},
                               {"decimal", InputField::ContentType::DecimalNumber}, {"alphanumeric", InputField::ContentType::Alphanumeric},
                               {"password", InputField::ContentType::Password}},
                              InputField::ContentType::Standard);
        f->characterLimit = j.value("limit", 0);
        // The text goes in last, once the field has its text component, placeholder, content type
        // and limit.
        f->setText(j.value("value", ""));
    }
}

// Included layouts nest at most this deep (a layout that includes itself stops here).
constexpr int MaxIncludeDepth = 8;

// Declared ahead because buildInclude and buildNode call each other.
GameObject* buildNode(const json& node, Transform* parent, int includeDepth);

// The included layout's tree in place of the node, with the node's name, rect and active flag.
GameObject* buildInclude(const json& node, Transform* parent, int includeDepth) {
    const std::string path = node.at("include").get<std::string>();
    // The root is built at depth 0 and each include adds one, so includes at depths 0 to 7 are
    // loaded and one met at depth 8 throws. The exception fails the whole build; the tree is not
    // cut off at that depth.
    if (includeDepth >= MaxIncludeDepth) throw std::runtime_error("includes nest too deep at '" + path + "'");
    auto data = Resources::loadJson(path);
    if (!data || !data->is_object()) throw std::runtime_error("no layout '" + path + "' to include");
    // These keys replace the included root's values whole: a "rect" here discards the included
    // "rect" and is not merged with it. Other keys beside "include", such as "children" or
    // "components", are not read.
    for (const char* key : {"name", "rect", "active"})
        if (node.contains(key)) (*data)[key] = node.at(key);
    return buildNode(*data, parent, includeDepth + 1);
}

GameObject* buildNode(const json& node, Transform* parent, int includeDepth) {
    // Checked before an object is created, since the included root becomes the node itself and not
    // a child of it.
    if (node.contains("include")) return buildInclude(node, parent, includeDepth);
    GameObject* o = GameObject::create(node.value("name", "Node"), parent);
    try {
        if (node.contains("canvas")) {
            const json& j = node.at("canvas");
            auto* c = o->addComponent<Canvas>();
            c->renderMode = pick(j, "renderMode",
                                 {{"overlay", Canvas::RenderMode::ScreenSpaceOverlay}, {"camera", Canvas::RenderMode::ScreenSpaceCamera},
                                  {"world", Canvas::RenderMode::WorldSpace}},
                                 Canvas::RenderMode::ScreenSpaceOverlay);
            c->referenceResolution = vec(j, "referenceResolution", c->referenceResolution);
            c->matchWidthOrHeight = j.value("match", c->matchWidthOrHeight);
            c->sortingOrder = j.value("sortingOrder", 0);
            c->overrideSorting = j.value("overrideSorting", false);
        }
        auto* rt = o->addComponent<RectTransform>();
        // A node without "rect" is stretched. build passes its holder as the parent, so this
        // applies to the root as well.
        if (node.contains("rect")) rect(*rt, node.at("rect"));
        else if (parent) rt->stretch();
        if (node.contains("image")) image(*o, node.at("image"));
        if (node.contains("text")) text(*o, node.at("text"));
        if (node.contains("group")) {
            const json& j = node.at("group");
            auto* g = o->addComponent<CanvasGroup>();
            g->alpha = j.value("alpha", 1.0f);
            g->interactable = j.value("interactable", true);
            g->blocksRaycasts = j.value("blocksRaycasts", true);
        }
        if (node.value("mask", false)) o->addComponent<Mask>();
        if (node.contains("list")) {
            const json& j = node.at("list");
            auto* l = o->addComponent<ListLayout>();
            l->axis = pick(j, "axis", {{"vertical", ListLayout::Axis::Vertical}, {"horizontal", ListLayout::Axis::Horizontal}},
                           ListLayout::Axis::Vertical);
            l->spacing = j.value("spacing", 0.0f);
            padding(*l, j);
            l->controlCrossSize = j.value("controlCrossSize", true);
            l->fitContent = j.value("fitContent", true);
            l->reverse = j.value("reverse", false);
        }
        if (node.contains("grid")) grid(*o, node.at("grid"));
        if (node.contains("toggleGroup"))
            o->addComponent<ToggleGroup>()->allowSwitchOff = node.at("toggleGroup").value("allowSwitchOff", false);
        // Children keep the includeDepth of this node: only an include counts towards the limit,
        // not ordinary nesting.
        if (node.contains("children"))
            for (const json& child : node.at("children")) buildNode(child, &o->transform(), includeDepth);
        // Must follow the children, because findBelow looks them up by path.
        widgets(*o, node);
        // Runs last of the additions, so a factory can already find the node's children and
        // widgets.
        if (node.contains("components"))
            for (const json& declaration : node.at("components")) UiComponents::add(*o, declaration);
        if (!node.value("active", true)) o->setActive(false);
    } catch (const std::exception& e) {
        // A failing child has already destroyed its own object and put its name on the message;
        // each ancestor does the same on the way up. A bad alignment in "Row" under "Panel" ends
        // as "'Panel': 'Row': bad align 'x'", which reads as a path to the fault.
        destroy(o);
        throw std::runtime_error("'" + node.value("name", std::string("Node")) + "': " + e.what());
    }
    return o;
}

} // namespace

GameObject* UiLayout::build(const json& node, Transform* parent) {
    // The tree is built under an inactive holder and wakes (awake, onEnable) only once it is whole, so
    // every component sees its parameters and its children.
    GameObject* holder = GameObject::create("(layout)");
    holder->setActive(false);
    try {
        GameObject* root = buildNode(node, &holder->transform(), 0);
        // Takes the finished tree out of the inactive holder, which is the step that lets it wake.
        // It has to come before the holder is destroyed, while the root is still its child.
        root->transform().setParent(parent, false);
        destroy(holder);
        return root;
    } catch (const std::exception& e) {
        // Catches JSON type and range errors as well as the errors thrown above, so bad data gives
        // the caller null and not an exception.
        destroy(holder);
        Log::errorf("UI layout: {}", e.what());
        return nullptr;
    }
}

GameObject* UiLayout::load(std::string_view path, Transform* parent) {
    const auto data = Resources::loadJson(path);
    if (!data) return nullptr;
    GameObject* o = build(*data, parent);
    // build has already logged the cause; this line adds which asset it came from.
    if (!o) Log::errorf("UI layout: '{}' could not be built", path);
    return o;
}

} // namespace platform
