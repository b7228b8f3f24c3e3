#pragma once

#include "stage/base/Color.h"
#include "stage/ui/Widget.h"

namespace stage {
class Sprite;
namespace ui {
class Text;

// Three pictures (normal, pressed, disabled) and an optional title. Touch is on by default.
// Its content size is the normal picture's size.
class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    ~Button() override;
    bool init() override;
    const char* typeName() const override { return "Button"; }

    // A file under res/, or a frame name of a loaded sprite sheet. Missing: one log line, no
    // picture. "" for pressed or disabled falls back to the normal picture.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return normalFile_; }
    // The picture drawn now: pressed while held inside, disabled when disabled or not bright
    // (each only when it has a picture of its own), else normal.
    Sprite* getShownRenderer() const;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(int size);
    void setTitleColor(const Color3B& color);
    // Null until a title is set.
    Text* getTitleRenderer() const { return title_; }

    void setEnabled(bool enabled) override;
    void setBright(bool bright) override;
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onPressStateChanged() override;

  private:
    void refresh();
    std::string normalFile_, pressedFile_, disabledFile_;
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Text* title_ = nullptr;
};

} // namespace ui
} // namespace stage
