/*
 * Turns JSON layout documents into node trees and timelines. parse() checks the top of a document,
 * Builder then walks the nodes from "root" down, and buildTimeline() converts the animations when
 * a timeline is first asked for. Both read values through Keys, where an absent key keeps its
 * default and a wrong one leaves an error text. Documents read from files are cached by name and
 * shared by createNode() and createTimeline(), while those given as strings are parsed on each
 * call. Bad input ends in a log line and a null result, or in a skipped child.
 */
#include "stage/ui/LayoutReader.h"

#include "stage/base/Json.h"
#include "stage/base/Numbers.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/core/Scale9Sprite.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/Button.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/ListView.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/TextField.h"
#include "stage/ui/Timeline.h"
#include "stage/ui/TimelineData.h"

#include <cmath>
#include <map>
#include <memory>

namespace stage::ui {

namespace {

using rapidjson::Value;

// One checked document with the animation data made from it. The data is const and shared, so
// several timelines can be created from one conversion.
struct Parsed {
    rapidjson::Document doc;
    std::shared_ptr<const TimelineData> timeline;
    // Tells "not converted yet" from "converted and found malformed"; timeline is null in both
    // cases.
    bool timelineTried = false;
};

// Keyed by the file name as the caller wrote it, so two spellings of one path make two entries.
std::map<std::string, std::shared_ptr<Parsed>>& cache() {
    static std::map<std::string, std::shared_ptr<Parsed>> parsed;
    return parsed;
}

// Reads the typed keys of one JSON object. Every getter leaves its output alone when the key is
// absent and fails, noting why, when it has the wrong type.
class Keys {
  public:
    // Keeps a reference, so the JSON value must outlive this reader. It must be an object, which
    // callers check first, because FindMember() works on objects only.
    explicit Keys(const Value& object) : obj_(object) {}
    // Empty until a getter fails. Callers use that to tell a wrong type from a missing or unknown
    // value.
    std::string error;

    // Points into the document, or is null for an absent key. A key whose JSON value is null
    // counts as present, so the typed getters refuse it.
    const Value* find(const char* key) const {
        const auto it = obj_.FindMember(key);
        return it == obj_.MemberEnd() ? nullptr : &it->value;
    }
    bool has(const char* key) const { return find(key) != nullptr; }

    // Like the other getters, returns true for an absent key. A caller that requires the key has
    // to ask has() or find() as well.
    bool number(const char* key, float& out) {
        const Value* v = find(key);
        if (!v) return true;
        if (!isNumber(*v)) return fail(key, "a number");
        out = v->GetFloat();
        return true;
    }
    // A number stored as an int (a font size, a cell size): refused outside lo..hi.
    bool whole(const char* key, int& out, int lo, int hi) {
        const Value* v = find(key);
        if (!v) return true;
        if (!isNumber(*v)) return fail(key, "a number");
        if (toIntInRange(v->GetDouble(), lo, hi, out)) return true;
        // The text is built at run time, so a member holds it while fail() copies it into error.
        range_ = std::string("a number from ") + std::to_string(lo) + " to " + std::to_string(hi);
        return fail(key, range_.c_str());
    }
    // When the second number is refused the first may already be written, so the outputs are of no
    // use after false.
    bool wholePair(const char* key, int& a, int& b, int lo, int hi) {
        const Value* v = find(key);
        if (!v) return true;
        if (!isPair(*v)) return fail(key, "[a, b]");
        if (toIntInRange((*v)[0].GetDouble(), lo, hi, a) && toIntInRange((*v)[1].GetDouble(), lo, hi, b))
            return true;
        range_ = std::string("[a, b] of numbers from ") + std::to_string(lo) + " to " + std::to_string(hi);
        return fail(key, range_.c_str());
    }
    // Stricter than whole(): 5 is accepted, but 5.0 is refused, as RapidJSON stores it as a
    // double.
    bool integer(const char* key, int& out) {
        const Value* v = find(key);
        if (!v) return true;
        if (!v->IsInt()) return fail(key, "an integer");
        out = v->GetInt();
        return true;
    }
    bool flag(const char* key, bool& out) {
        const Value* v = find(key);
        if (!v) return true;
        if (!v->IsBool()) return fail(key, "true or false");
        out = v->GetBool();
        return true;
    }
    bool text(const char* key, std::string& out) {
        const Value* v = find(key);
        if (!v) return true;
        if (!v->IsString()) return fail(key, "a string");
        // The length is passed along so that a string with a zero character inside isn't cut
        // short.
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    bool pair(const char* key, float& a, float& b) {
        const Value* v = find(key);
        if (!v) return true;
        if (!isPair(*v)) return fail(key, "[a, b]");
        a = (*v)[0].GetFloat();
        b = (*v)[1].GetFloat();
        return true;
    }
    bool vec(const char* key, Vec2& out) { return pair(key, out.x, out.y); }
    // The sign is checked after the values are written, so out may hold a negative size when this
    // returns false.
    bool size(const char* key, Size& out) {
        if (!pair(key, out.width, out.height)) return false;
        if (out.width < 0 || out.height < 0) return fail(key, "a size of at least 0, 0");
        return true;
    }
    // A number for both axes or [sx, sy].
    bool scale(const char* key, float& sx, float& sy) {
        const Value* v = find(key);
        if (!v) return true;
        if (isNumber(*v)) {
            sx = sy = v->GetFloat();
            return true;
        }
        return pair(key, sx, sy);
    }
    bool color(const char* key, Color3B& out) {
        std::string s;
        if (!text(key, s)) return false;
        // text() also succeeds for an absent key. Without this test an absent colour would be
        // refused as an empty string, while an empty string that is really given must fail.
        if (!has(key)) return true;
        if (!parseColor(s, out)) return fail(key, "a colour \"#RRGGBB\"");
        return true;
    }
    // The result is always false, so a getter can record the reason and return in one statement. A
    // later failure replaces an earlier one.
    bool fail(const char* key, const char* what) {
        error = std::string("key '") + key + "' must be " + what;
        return false;
    }

    // Finite and within the float range, so that GetFloat() is defined.
    static bool isNumber(const Value& v) {
        float f;
        return v.IsNumber() && toFloatInRange(v.GetDouble(), f);
    }
    static bool isPair(const Value& v) {
        return v.IsArray() && v.Size() == 2 && isNumber(v[0]) && isNumber(v[1]);
    }
    // Takes exactly '#' and six hex digits, in either case; "#FFF" is refused for its length. out
    // is written only on success.
    static bool parseColor(const std::string& s, Color3B& out) {
        if (s.size() != 7 || s[0] != '#') return false;
        unsigned value = 0;
        for (size_t i = 1; i < 7; ++i) {
            const char c = s[i];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            value = value * 16 + d;
        }
        // Each digit shifted the value by four bits, so red ends up on top. "#FF8000" gives
        // 0xFF8000: the shift by 16 leaves 255, the shift by 8 leaves 0xFF80, whose low byte is
        // 128, and the last cast keeps 0.
        out = Color3B(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                      static_cast<uint8_t>(value));
        return true;
    }

  private:
    const Value& obj_;
    std::string range_;
};

// Font sizes and the cells of a digit atlas, in pixels.
constexpr int MAX_FONT_SIZE = 1000;
constexpr int MAX_CELL_SIZE = 4096;

// Rounds to the nearest whole number and clamps it: 127.5 gives 128, -3 gives 0 and 300 gives 255.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Builds the node tree of one document.
class Builder {
  public:
    // The source name is used for log lines only. It is kept by reference, so the string must
    // outlive the builder.
    explicit Builder(const std::string& source) : source_(source) {}

    // Null when the node is bad; the reason is logged once, here or by the loader that failed.
    Node* build(const Value& json, bool isRoot) {
        std::string name;
        if (!json.IsObject()) {
            warn(name, "is not an object");
            return nullptr;
        }
        Keys keys(json);
        // Read early so that warnings can name the node. The result is ignored here because
        // common() reads the key again and refuses a wrong type.
        keys.text("name", name);
        std::string type;
        if (!keys.has("type") || !keys.text("type", type)) {
            warn(name, keys.error.empty() ? "has no type" : keys.error);
            return nullptr;
        }
        // Set by create() when a loader has already logged its own failure, which keeps the
        // message from appearing twice.
        bool logged = false;
        Node* node = create(type, keys, logged);
        if (!node) {
            if (!logged) warn(name, keys.error.empty() ? "has unknown type '" + type + "'" : keys.error);
            return nullptr;
        }
        // common() has to come first, since it may set the size that finish() builds on. Both run
        // before the children are added, so a list has its direction and spacing when its items
        // arrive.
        if (!common(node, keys) || !finish(node, keys)) {
            warn(name, keys.error);
            return nullptr;
        }
        (void)isRoot;
        if (const Value* children = keys.find("children")) {
            if (!children->IsArray()) {
                keys.fail("children", "an array");
                warn(name, keys.error);
                return nullptr;
            }
            // Children are built depth first and added in document order. A bad child is left out
            // together with its subtree and its siblings stay, whereas a "children" value that
            // isn't an array costs the whole node.
            for (const Value& c : children->GetArray()) {
                Node* child = build(c, false);
                if (child) attach(node, child);
            }
        }
        return node;
    }

  private:
    void warn(const std::string& name, const std::string& why) {
        STAGE_LOG_WARN("layout %s: node '%s' %s; skipped", source_.c_str(), name.c_str(), why.c_str());
    }

    // Widgets go into a ListView as items so that the list lays them out. Other nodes, and
    // children of other parents, are added the ordinary way.
    static void attach(Node* parent, Node* child) {
        const int z = child->getLocalZOrder();
        auto* list = dynamic_cast<ListView*>(parent);
        auto* item = dynamic_cast<Widget*>(child);
        if (list && item) {
            list->pushBackCustomItem(item);
            // The item call takes no z order, so the value read before it is put back afterwards.
            item->setLocalZOrder(z);
            return;
        }
        parent->addChild(child, z);
    }

    // Makes a node of the named type from the keys special to that type. In each branch the keys
    // are read before the node is created, so a wrong type returns null with k.error set and
    // nothing half built. An unknown type returns null with no error, and build() words the
    // message for it.
    Node* create(const std::string& type, Keys& k, bool& logged) {
        if (type == "Node") return Node::create();
        if (type == "Sprite") {
            std::string image, frame, plist;
            if (!k.text("image", image) || !k.text("frame", frame) || !k.text("plist", plist)) return nullptr;
            Sprite* s = Sprite::create();
            // The sheet is loaded first because the frame below may be one of its entries. A frame
            // name wins over an image when both are given.
            if (!plist.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
            if (!frame.empty())
                s->setSpriteFrame(frame);
            else if (!image.empty())
                s->setTexture(image);
            return s;
        }
        if (type == "Scale9") {
            std::string image, frame, plist;
            if (!k.text("image", image) || !k.text("frame", frame) || !k.text("plist", plist)) return nullptr;
            Rect insets;
            // Without the key the insets stay an empty rectangle. x and y may be negative, but w
            // and h may not.
            if (const Value* v = k.find("capInsets")) {
                if (!v->IsArray() || v->Size() != 4 || !Keys::isNumber((*v)[0]) || !Keys::isNumber((*v)[1]) ||
                    !Keys::isNumber((*v)[2]) || !Keys::isNumber((*v)[3]) || (*v)[2].GetFloat() < 0 ||
                    (*v)[3].GetFloat() < 0) {
                    k.fail("capInsets", "[x, y, w, h] with w, h at least 0");
                    return nullptr;
                }
                insets = Rect((*v)[0].GetFloat(), (*v)[1].GetFloat(), (*v)[2].GetFloat(), (*v)[3].GetFloat());
            }
            Scale9Sprite* s = Scale9Sprite::create();
            if (!plist.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
            if (!frame.empty())
                s->setSpriteFrame(frame);
            else if (!image.empty())
                s->setTexture(image);
            s->setCapInsets(insets);
            return s;
        }
        if (type == "Panel") {
            Color3B color;
            float bgOpacity = 255;
            std::string image;
            bool clip = false;
            if (!k.color("bgColor", color) || !k.number("bgOpacity", bgOpacity) ||
                !k.text("bgImage", image) || !k.flag("clip", clip))
                return nullptr;
            Layout* l = Layout::create();
            // Both setters switch the background colour on, so they are called only for keys that
            // are present; otherwise every panel would be painted. With bgOpacity alone the panel
            // is white at that opacity.
            if (k.has("bgColor")) l->setBackGroundColor(color);
            if (k.has("bgOpacity")) l->setBackGroundColorOpacity(toByte(bgOpacity));
            if (!image.empty()) l->setBackGroundImage(image);
            l->setClippingEnabled(clip);
            return l;
        }
        if (type == "ImageView") {
            std::string image, frame, plist;
            if (!k.text("image", image) || !k.text("frame", frame) || !k.text("plist", plist)) return nullptr;
            if (!plist.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
            ImageView* v = ImageView::create();
            // One call serves both names, since loadTexture() accepts a file or a frame. A picture
            // that isn't found still leaves a usable node, so the result is ignored.
            if (!frame.empty() || !image.empty()) v->loadTexture(frame.empty() ? image : frame);
            return v;
        }
        if (type == "Button") {
            std::string normal, pressed, disabled, title;
            int fontSize = 24;
            Color3B titleColor = Color3B::WHITE;
            if (!k.text("normal", normal) || !k.text("pressed", pressed) || !k.text("disabled", disabled) ||
                !k.text("title", title) || !k.whole("fontSize", fontSize, 0, MAX_FONT_SIZE) ||
                !k.color("titleColor", titleColor))
                return nullptr;
            Button* b = Button::create(normal, pressed, disabled);
            // The title object is made on first use, so a button with none of these keys gets no
            // title. Any one of them creates it, with the defaults for the rest: fontSize alone
            // gives an empty title of that size.
            if (k.has("title") || k.has("fontSize") || k.has("titleColor")) {
                b->setTitleText(title);
                b->setTitleFontSize(fontSize);
                b->setTitleColor(titleColor);
            }
            return b;
        }
        if (type == "Text") {
            std::string text, font, align = "center";
            int fontSize = 24;
            Size area;
            if (!k.text("text", text) || !k.text("font", font) ||
                !k.whole("fontSize", fontSize, 0, MAX_FONT_SIZE) || !k.text("align", align) ||
                !k.size("area", area))
                return nullptr;
            TextAlign a;
            if (align == "left")
                a = TextAlign::Left;
            else if (align == "center")
                a = TextAlign::Center;
            else if (align == "right")
                a = TextAlign::Right;
            else {
                k.fail("align", "\"left\", \"center\" or \"right\"");
                return nullptr;
            }
            // Created only after align was matched, so that an unknown word returns without making
            // a node.
            Text* t = Text::create();
            t->setFontName(font);
            t->setTextHorizontalAlignment(a);
            t->setTextAreaSize(area);
            t->setFontSize(fontSize);
            t->setString(text);
            return t;
        }
        if (type == "TextAtlas") {
            std::string text, atlas, start = "0";
            int w = 0, h = 0;
            if (!k.text("text", text) || !k.text("atlas", atlas) ||
                !k.wholePair("itemSize", w, h, 0, MAX_CELL_SIZE) || !k.text("startChar", start))
                return nullptr;
            return TextAtlas::create(text, atlas, w, h, start);
        }
        if (type == "LoadingBar") {
            std::string image, direction = "left";
            float percent = 100;
            if (!k.text("image", image) || !k.number("percent", percent) || !k.text("direction", direction))
                return nullptr;
            // Checked before the bar is created, so the choice further down has just two words to
            // tell apart.
            if (direction != "left" && direction != "right") {
                k.fail("direction", "\"left\" or \"right\"");
                return nullptr;
            }
            LoadingBar* b = LoadingBar::create();
            if (!image.empty()) b->loadTexture(image);
            b->setPercent(percent);
            b->setDirection(direction == "left" ? LoadingBar::Direction::LEFT : LoadingBar::Direction::RIGHT);
            return b;
        }
        if (type == "ScrollView") return ScrollView::create();
        if (type == "ListView") return ListView::create();
        if (type == "TextField") {
            std::string text, placeholder;
            int fontSize = 24;
            int maxLength = 0;
            if (!k.text("text", text) || !k.text("placeholder", placeholder) ||
                !k.whole("fontSize", fontSize, 0, MAX_FONT_SIZE) || !k.integer("maxLength", maxLength))
                return nullptr;
            TextField* f = TextField::create(placeholder, "", fontSize);
            // A negative limit is passed on as 0: -5 becomes 0 and 12 stays 12. It is set before
            // the text, so the limit already stands when the text arrives.
            f->setMaxLength(maxLength > 0 ? maxLength : 0);
            f->setString(text);
            return f;
        }
        if (type == "Particle") {
            std::string file;
            if (!k.text("file", file)) return nullptr;
            if (file.empty()) {
                k.fail("file", "a particle file");
                return nullptr;
            }
            ParticleSystem* p = ParticleSystem::create(file);
            // A null result here means the loader has reported the reason, so build() stays
            // silent.
            logged = !p;
            return p;
        }
        if (type == "Skeleton") {
            std::string skeleton, atlas, animation;
            bool loop = true;
            if (!k.text("skeleton", skeleton) || !k.text("atlas", atlas) || !k.text("animation", animation) ||
                !k.flag("loop", loop))
                return nullptr;
            // Only the skeleton file is required. The atlas name is passed on as read, and without
            // an animation name none is started.
            if (skeleton.empty()) {
                k.fail("skeleton", "a skeleton file");
                return nullptr;
            }
            SkeletonAnimation* s = SkeletonAnimation::create(skeleton, atlas);
            logged = !s;
            if (s && !animation.empty()) {
                s->setAnimation(0, animation, loop);
                s->update(0);
            }
            return s;
        }
        return nullptr;
    }

    // The keys every node type shares.
    static bool common(Node* node, Keys& k) {
        std::string name;
        int tag = Node::INVALID_TAG, z = 0;
        // Position, anchor, size and touch start from the node's own values, so an absent key
        // keeps what the type set up, such as a Button's centred anchor and enabled touch. The
        // other properties start from fixed defaults, which are written even when their keys are
        // absent.
        Vec2 pos = node->getPosition(), anchor = node->getAnchorPoint();
        Size size = node->getContentSize();
        float sx = 1, sy = 1, rotation = 0, opacity = 255;
        bool visible = true, touch = false, flipX = false, flipY = false;
        Color3B color = Color3B::WHITE;
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget) touch = widget->isTouchEnabled();
        if (!k.text("name", name) || !k.integer("tag", tag) || !k.integer("z", z) || !k.vec("pos", pos) ||
            !k.vec("anchor", anchor) || !k.size("size", size) || !k.scale("scale", sx, sy) ||
            !k.number("rotation", rotation) || !k.flag("visible", visible) || !k.number("opacity", opacity) ||
            !k.color("color", color) || !k.flag("touch", touch) || !k.flag("flipX", flipX) ||
            !k.flag("flipY", flipY))
            return false;
        node->setName(name);
        node->setTag(tag);
        node->setLocalZOrder(z);
        node->setAnchorPoint(anchor);
        // Without the key a node keeps the size create() left it with, such as a Button's normal
        // picture size.
        if (k.has("size")) node->setContentSize(size);
        node->setPosition(pos);
        node->setScaleX(sx);
        node->setScaleY(sy);
        node->setRotation(rotation);
        node->setVisible(visible);
        node->setOpacity(toByte(opacity));
        node->setColor(color);
        if (widget) widget->setTouchEnabled(touch);
        // One key is enough to set both axes, the other then being false. On nodes that are
        // neither a Sprite nor an ImageView the flags are checked for their type and have no
        // effect.
        if (k.has("flipX") || k.has("flipY")) {
            if (auto* s = dynamic_cast<Sprite*>(node)) {
                s->setFlippedX(flipX);
                s->setFlippedY(flipY);
            } else if (auto* v = dynamic_cast<ImageView*>(node)) {
                v->setFlippedX(flipX);
                v->setFlippedY(flipY);
            }
        }
        return true;
    }

    // Keys that depend on the node's final size.
    static bool finish(Node* node, Keys& k) {
        auto* view = dynamic_cast<ScrollView*>(node);
        // The keys below belong to scrolling views; on other nodes they aren't read, so even a
        // wrong type passes unnoticed.
        if (!view) return true;
        std::string direction = "vertical";
        Size inner;
        bool bounce = true, scrollBar = true, clip = true;
        float spacing = 0;
        if (!k.text("direction", direction) || !k.size("inner", inner) || !k.flag("bounce", bounce) ||
            !k.flag("scrollBar", scrollBar) || !k.flag("clip", clip) || !k.number("spacing", spacing))
            return false;
        if (direction == "vertical")
            view->setDirection(ScrollView::Direction::VERTICAL);
        else if (direction == "horizontal")
            view->setDirection(ScrollView::Direction::HORIZONTAL);
        else if (direction == "both")
            view->setDirection(ScrollView::Direction::BOTH);
        else
            return k.fail("direction", "\"vertical\", \"horizontal\" or \"both\"");
        view->setInnerContainerSize(inner);
        view->setBounceEnabled(bounce);
        view->setScrollBarEnabled(scrollBar);
        view->setClippingEnabled(clip);
        // "spacing" is checked for every scrolling view but applies only to a list.
        if (auto* list = dynamic_cast<ListView*>(node)) list->setItemsMargin(spacing);
        return true;
    }

    const std::string& source_;
};

// ---------------------------------------------------------------- documents

std::shared_ptr<Parsed> parse(const std::string& text, const std::string& source) {
    auto parsed = std::make_shared<Parsed>();
    rapidjson::Document& doc = parsed->doc;
    std::string error;
    if (!parseJson(doc, text, error)) {
        STAGE_LOG_WARN("layout %s: not JSON (%s)", source.c_str(), error.c_str());
        return nullptr;
    }
    const char* problem = nullptr;
    if (!doc.IsObject()) {
        problem = "is not an object";
    } else {
        Keys keys(doc);
        // A document without a "layout" key counts as version 1, and one without "fps" passes the
        // check with 60. The first problem found is the one logged.
        int version = 1;
        float w = 0, h = 0, fps = 60;
        if (!keys.integer("layout", version) || !keys.pair("size", w, h) || !keys.number("fps", fps))
            problem = "has a key of the wrong type";
        else if (version != 1)
            problem = "is not of layout version 1";
        else if (!(fps > 0))
            problem = "has an fps of 0 or less";
        else if (!keys.has("root") || !keys.find("root")->IsObject())
            problem = "has no root node";
    }
    if (problem) {
        STAGE_LOG_WARN("layout %s: %s", source.c_str(), problem);
        return nullptr;
    }
    return parsed;
}

Node* buildTree(const Parsed& parsed, const std::string& source) {
    Builder builder(source);
    Node* root = builder.build(parsed.doc["root"], true);
    if (!root) return nullptr;
    float w = 0, h = 0;
    Keys keys(parsed.doc);
    // The result can be ignored, because parse() has refused documents with a malformed size.
    keys.pair("size", w, h);
    // Set after the tree is built, so the document's size wins over a "size" key in the root node
    // itself.
    if (keys.has("size")) root->setContentSize(Size(w, h));
    return root;
}

// Reads one track with its keys. On failure the track may be half filled and the caller must drop
// it; the text in error doesn't name the animation, which buildTimeline() adds.
bool readTrack(const Value& json, TimelineTrack& track, std::string& error) {
    if (!json.IsObject()) {
        error = "a track is not an object";
        return false;
    }
    Keys k(json);
    std::string property;
    if (!k.text("node", track.node) || !k.text("property", property)) {
        error = k.error;
        return false;
    }
    static const std::pair<const char*, TrackProperty> properties[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
        {"color", TrackProperty::Color},       {"visible", TrackProperty::Visible},
        {"image", TrackProperty::Image}};
    bool known = false;
    for (const auto& [name, value] : properties)
        if (property == name) {
            track.property = value;
            known = true;
        }
    if (track.node.empty() || !known) {
        error = "a track needs a node and a known property";
        return false;
    }
    const Value* keys = k.find("keys");
    if (!keys || !keys->IsArray()) {
        error = "a track's keys must be an array";
        return false;
    }
    for (const Value& kj : keys->GetArray()) {
        if (!kj.IsObject()) {
            error = "a key is not an object";
            return false;
        }
        Keys kk(kj);
        TimelineKey key;
        std::string ease = "linear";
        const Value* v = kk.find("v");
        // f and v are both required, while ease may be absent and then means linear. An empty
        // kk.error tells that a key is missing rather than of the wrong type.
        if (!kk.has("f") || !kk.number("f", key.frame) || !kk.text("ease", ease) || !v) {
            error = kk.error.empty() ? "a key needs f and v" : kk.error;
            return false;
        }
        if (ease == "linear")
            key.ease = KeyEase::Linear;
        else if (ease == "in")
            key.ease = KeyEase::In;
        else if (ease == "out")
            key.ease = KeyEase::Out;
        else if (ease == "inout")
            key.ease = KeyEase::InOut;
        else if (ease == "step")
            key.ease = KeyEase::Step;
        else {
            error = "unknown ease '" + ease + "'";
            return false;
        }
        // The property decides which shape v must have and how many of the key's numbers are
        // filled.
        bool ok = true;
        switch (track.property) {
        case TrackProperty::Position:
            ok = Keys::isPair(*v);
            if (ok) key.v[0] = (*v)[0].GetFloat(), key.v[1] = (*v)[1].GetFloat();
            break;
        case TrackProperty::Scale:
            // A single number applies to both axes: 1.5 is stored as (1.5, 1.5), the same as [1.5,
            // 1.5].
            if (Keys::isNumber(*v))
                key.v[0] = key.v[1] = v->GetFloat();
            else if ((ok = Keys::isPair(*v)))
                key.v[0] = (*v)[0].GetFloat(), key.v[1] = (*v)[1].GetFloat();
            break;
        case TrackProperty::Rotation:
        case TrackProperty::Opacity:
            ok = Keys::isNumber(*v);
            if (ok) key.v[0] = v->GetFloat();
            break;
        case TrackProperty::Color: {
            Color3B c;
            ok = v->IsString() && Keys::parseColor(v->GetString(), c);
            // Channels are stored as 0 to 255, so "#FF8000" becomes 255, 128, 0. For a bad colour
            // these values don't matter, as the check after the switch refuses the key.
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b;
            break;
        }
        case TrackProperty::Visible:
            ok = v->IsBool();
            if (ok) key.v[0] = v->GetBool() ? 1.f : 0.f;
            // There is nothing between shown and hidden, nor between two images, so both
            // properties step whatever ease the key names. A misspelt ease has still been refused
            // above.
            key.ease = KeyEase::Step;
            break;
        case TrackProperty::Image:
            ok = v->IsString();
            if (ok) key.image = v->GetString();
            key.ease = KeyEase::Step;
            break;
        }
        if (!ok) {
            error = "a key of '" + property + "' has a value of the wrong type";
            return false;
        }
        // Equal frames are allowed: 0, 10, 10 passes, while 0, 10, 5 is refused.
        if (!track.keys.empty() && key.frame < track.keys.back().frame) {
            error = "keys are not in rising frames";
            return false;
        }
        track.keys.push_back(std::move(key));
    }
    return true;
}

// Converts all animations or none: one bad track makes the whole result null, after a log line. A
// document without "animations" is fine and gives data with an empty list.
std::shared_ptr<const TimelineData> buildTimeline(const Parsed& parsed, const std::string& source) {
    auto data = std::make_shared<TimelineData>();
    data->source = source;
    Keys top(parsed.doc);
    // parse() has checked the type. An absent key leaves the value TimelineData starts with.
    top.number("fps", data->fps);
    const Value* animations = top.find("animations");
    if (!animations) return data;
    std::string error;
    if (!animations->IsArray()) error = "animations must be an array";
    // The error test comes first, so Size() isn't called when "animations" is no array.
    for (size_t i = 0; error.empty() && i < animations->Size(); ++i) {
        const Value& aj = (*animations)[static_cast<rapidjson::SizeType>(i)];
        if (!aj.IsObject()) {
            error = "an animation is not an object";
            break;
        }
        Keys k(aj);
        TimelineAnimation anim;
        if (!k.text("name", anim.name) || !k.integer("frames", anim.frames) || !k.flag("loop", anim.loop)) {
            error = k.error;
            break;
        }
        if (anim.name.empty() || anim.frames < 0) {
            error = "an animation needs a name and frames of 0 or more";
            break;
        }
        if (const Value* tracks = k.find("tracks")) {
            if (!tracks->IsArray()) {
                error = "tracks must be an array";
                break;
            }
            for (const Value& tj : tracks->GetArray()) {
                TimelineTrack track;
                if (!readTrack(tj, track, error)) break;
                anim.tracks.push_back(std::move(track));
            }
            // The break above left only the loop over tracks. The unfinished animation is still
            // appended below, but the set error ends the outer loop and the data is then
            // discarded.
            if (!error.empty()) error = "animation '" + anim.name + "': " + error;
        }
        data->animations.push_back(std::move(anim));
    }
    if (!error.empty()) {
        STAGE_LOG_WARN("layout %s: %s", source.c_str(), error.c_str());
        return nullptr;
    }
    return data;
}

// Returns the cached document or reads and parses the file. Only successes are cached, so a
// missing or malformed file is tried again, and logged again, at the next call.
std::shared_ptr<Parsed> load(const std::string& file) {
    auto& parsed = cache();
    const auto it = parsed.find(file);
    if (it != parsed.end()) return it->second;
    // Tested separately, so that a missing file is reported as such and not as broken JSON.
    if (FileUtils::getInstance()->fullPathForFilename(file).empty()) {
        STAGE_LOG_WARN("layout %s: missing file", file.c_str());
        return nullptr;
    }
    std::shared_ptr<Parsed> doc = parse(FileUtils::getInstance()->getStringFromFile(file), file);
    if (doc) parsed[file] = doc;
    return doc;
}

// Converts the animations at most once for each Parsed. The first failure is logged in detail by
// buildTimeline(); later requests on the same document get the short message and no second
// conversion.
Timeline* timelineOf(Parsed& parsed, const std::string& source) {
    if (!parsed.timelineTried) {
        parsed.timelineTried = true;
        parsed.timeline = buildTimeline(parsed, source);
    } else if (!parsed.timeline) {
        STAGE_LOG_WARN("layout %s: malformed animations", source.c_str());
    }
    return parsed.timeline ? Timeline::create(parsed.timeline) : nullptr;
}

} // namespace

Node* LayoutReader::createNode(const std::string& file) {
    // The local shared pointer keeps the document alive while the tree is built, whatever happens
    // to the cache entry. Each call builds a new tree from the same parsed text.
    const std::shared_ptr<Parsed> parsed = load(file);
    return parsed ? buildTree(*parsed, file) : nullptr;
}

// Needs no earlier createNode(): whichever of the two comes first loads the file, and the other
// finds it in the cache.
Timeline* LayoutReader::createTimeline(const std::string& file) {
    const std::shared_ptr<Parsed> parsed = load(file);
    return parsed ? timelineOf(*parsed, file) : nullptr;
}

// source only labels the log lines here. It isn't looked up as a file and nothing is cached under
// it.
Node* LayoutReader::createNodeFromString(const std::string& json, const std::string& source) {
    const std::shared_ptr<Parsed> parsed = parse(json, source);
    return parsed ? buildTree(*parsed, source) : nullptr;
}

Timeline* LayoutReader::createTimelineFromString(const std::string& json, const std::string& source) {
    // This document is new on each call, so its animations are converted anew and a failure is
    // logged in detail every time.
    const std::shared_ptr<Parsed> parsed = parse(json, source);
    return parsed ? timelineOf(*parsed, source) : nullptr;
}

// Makes the next request for a file read it again, which is needed to pick up a changed file.
// Documents still held through a shared pointer live until it is let go.
void LayoutReader::purgeCache() {
    cache().clear();
}

} // namespace stage::ui
