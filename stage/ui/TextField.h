#pragma once

#include "stage/ui/Text.h"

namespace stage {
namespace ui {

// An editable line of text. A tap inside starts editing (SDL text input on the desktop); typed
// text is appended, backspace removes one character (UTF-8 aware), Enter or a tap outside ends
// editing. Shows the placeholder, dimmed, while empty.
class TextField : public Widget {
  public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontFile, int fontSize);
    ~TextField() override;
    bool init() override;
    const char* typeName() const override { return "TextField"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontSize(int size);
    // 0: no limit; counted in characters.
    void setMaxLength(int length) { maxLength_ = length; }
    void insertText(const std::string& utf8);
    void deleteBackward();
    void attachWithIME();
    void detachWithIME();
    bool isEditing() const { return editing_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // At least the text's size.
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void onExit() override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void handleTouch(TouchEventType type, const Vec2& worldPoint) override;

  private:
    void refresh();
    void report(EventType type);
    void stopEditing(bool notify);
    Size minimumSize_;
    EventListenerTouchOneByOne* outsideListener_ = nullptr;
    std::string text_, placeholder_;
    int maxLength_ = 0;
    bool editing_ = false;
    Text* label_ = nullptr;
    EventCallback eventCallback_;
};

} // namespace ui
} // namespace stage
