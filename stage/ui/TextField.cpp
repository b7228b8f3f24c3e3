/*
 * Edits a line of UTF-8 text and shows it through a Text label that the field owns and draws
 * itself instead of adding it as a child. A tap released inside reaches handleTouch and then
 * attachWithIME, which installs the input text handler and a listener for touches outside. Keys
 * come back through that handler into insertText, deleteBackward or detachWithIME. Text changes go
 * through refresh, which updates the label and the size, and edits by key are then passed to the
 * callback by report. The fields share editingField, so starting one ends editing in another.
 */
#include "stage/ui/TextField.h"

#include "stage/app/Input.h"
#include "stage/base/RefPtr.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Touch.h"
#include "stage/ui/WidgetDraw.h"

#include <algorithm>

namespace stage::ui {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so the top two bits tell them
// apart.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Counts the bytes that start a character: the three bytes 61 C3 A9 give 2, since A9 continues C3.
size_t utf8Length(const std::string& s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

// The field typed text goes to; one at a time.
TextField* editingField = nullptr;

} // namespace

TextField* TextField::create() {
    return makeWidget<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile, int fontSize) {
    TextField* f = create();
    if (!f) return nullptr;
    f->placeholder_ = placeholder;
    f->label_->setFontName(fontFile);
    f->label_->setFontSize(fontSize);
    f->refresh();
    return f;
}

TextField::~TextField() {
    // Editing ends before the label is released, because stopEditing calls refresh, which writes
    // to the label. It ends silently: report would take a reference to an object that is already
    // being destroyed.
    stopEditing(false);
    if (label_) label_->release();
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    label_ = Text::create();
    if (!label_) return false;
    // This reference is the field's own and is given back in the destructor; no parent node holds
    // the label.
    label_->retain();
    refresh();
    return true;
}

void TextField::setString(const std::string& text) {
    text_ = text;
    // Cuts between characters, not bytes. With a limit of 2, the bytes 61 C3 A9 62 keep 61 C3 A9:
    // A9 adds nothing to the count, and 62 would be the third character.
    if (maxLength_ > 0 && utf8Length(text_) > static_cast<size_t>(maxLength_)) {
        std::string cut;
        size_t chars = 0;
        for (char c : text_) {
            if (!isContinuation(static_cast<unsigned char>(c)) && ++chars > static_cast<size_t>(maxLength_))
                break;
            cut += c;
        }
        text_ = cut;
    }
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setFontSize(int size) {
    label_->setFontSize(size);
    refresh();
}

void TextField::insertText(const std::string& utf8) {
    std::string accepted;
    size_t length = utf8Length(text_);
    bool enter = false;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t n = 1;
        // Takes the lead byte together with its continuation bytes, so a character is accepted or
        // dropped whole.
        while (i + n < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[i + n])))
            ++n;
        // Tested before the length limit, so a line break that comes next still ends editing in a
        // full field. Text after the break is dropped.
        if (lead == '\n' || lead == '\r') {
            enter = true;
            break;
        }
        if (maxLength_ > 0 && length >= static_cast<size_t>(maxLength_)) break;
        // Control characters below 0x20 and stray continuation bytes are skipped without counting
        // towards the limit.
        if (lead >= 0x20 && !isContinuation(lead)) {
            accepted.append(utf8, i, n);
            ++length;
        }
        i += n;
    }
    if (!accepted.empty()) {
        text_ += accepted;
        refresh();
        report(EventType::INSERT_TEXT);
    }
    if (enter) detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    size_t end = text_.size();
    // Steps back over continuation bytes to the lead byte. For 61 C3 A9, end goes from 3 to 2 and
    // the erase starts at index 1, leaving 61.
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end - 1])))
        --end;
    text_.erase(end > 0 ? end - 1 : 0);
    refresh();
    report(EventType::DELETE_BACKWARD);
}

void TextField::attachWithIME() {
    if (editing_) return;
    // The other field is closed while it is still editingField, so its stopEditing clears the old
    // handler before the new one is set below.
    if (editingField && editingField != this) editingField->detachWithIME();
    editing_ = true;
    editingField = this;
    input::setTextHandler([this](input::TextKey key, const std::string& utf8) {
        // The event callback may drop the last outside reference to the field; this one holds it
        // until the key is handled.
        RefPtr<TextField> keep(this);
        switch (key) {
        case input::TextKey::Text:
            insertText(utf8);
            break;
        case input::TextKey::Backspace:
            deleteBackward();
            break;
        case input::TextKey::Enter:
            detachWithIME();
            break;
        }
    });
    // A touch that begins outside the field ends editing; it still goes on to whatever is there.
    outsideListener_ = EventListenerTouchOneByOne::create();
    outsideListener_->retain();
    outsideListener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!hitTest(touch->getLocation())) detachWithIME();
        return false;
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(outsideListener_, -1);
    report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!editing_) return;
    stopEditing(true);
}

void TextField::stopEditing(bool notify) {
    if (!editing_) return;
    // Cleared before anything else, so a callback that calls detachWithIME again returns at once
    // and DETACH_WITH_IME is reported once.
    editing_ = false;
    if (editingField == this) {
        editingField = nullptr;
        input::setTextHandler(nullptr);
    }
    if (outsideListener_) {
        // Removing a listener from inside its own callback is safe: the dispatcher keeps it
        // alive until the dispatch ends.
        getEventDispatcher()->removeEventListener(outsideListener_);
        outsideListener_->release();
        outsideListener_ = nullptr;
    }
    refresh();
    if (notify) report(EventType::DETACH_WITH_IME);
}

void TextField::onExit() {
    stopEditing(true);
    Widget::onExit();
}

void TextField::handleTouch(TouchEventType type, const Vec2&) {
    // ENDED means the touch was released inside the field and was not taken over; a CANCELED touch
    // does not start editing.
    if (type == TouchEventType::ENDED) attachWithIME();
}

void TextField::report(EventType type) {
    if (!eventCallback_) return;
    RefPtr<TextField> keep(this);
    eventCallback_(this, type);
}

void TextField::refresh() {
    if (!label_) return;
    const bool empty = text_.empty();
    label_->setString(empty ? placeholder_ : text_);
    // The placeholder shows dimmed.
    label_->setOpacity(empty ? 128 : 255);
    const Size text = label_->getContentSize();
    // Calls the base version on purpose: the override would store the grown size as the new
    // minimum and call refresh again without end. With a minimum of 200 x 30 and text of 240 x 24,
    // the field becomes 240 x 30 and the label sits at (120, 15).
    Widget::setContentSize(
        Size(std::max(text.width, minimumSize_.width), std::max(text.height, minimumSize_.height)));
    const Size& size = getContentSize();
    label_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void TextField::setContentSize(const Size& size) {
    minimumSize_ = size;
    refresh();
    // Without a label refresh returns early, so the size is set directly.
    if (!label_) Widget::setContentSize(size);
}

void TextField::draw(Renderer* renderer, const AffineTransform& transform) {
    // The label has no parent to inherit from, so the field's opacity and colour are handed to it
    // at each draw. A displayed opacity of 200 with the placeholder showing gives 200 * 128 / 255
    // = 100.
    const uint8_t opacity = static_cast<uint8_t>(getDisplayedOpacity() * (text_.empty() ? 128 : 255) / 255);
    label_->setOpacity(opacity);
    label_->setColor(widgetDrawColor(this));
    label_->draw(renderer, transform.concat(label_->getNodeToParentTransform()));
}

Widget* TextField::createCloneInstance() const {
    return TextField::create();
}

void TextField::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* f = dynamic_cast<const TextField*>(model);
    if (!f) return;
    // The members are written directly and shown by the single refresh at the end. The event
    // callback and the editing state are not copied.
    placeholder_ = f->placeholder_;
    maxLength_ = f->maxLength_;
    label_->setFontName(f->label_->getFontName());
    label_->setFontSize(f->label_->getFontSize());
    minimumSize_ = f->minimumSize_;
    text_ = f->text_;
    refresh();
}

} // namespace stage::ui
