#pragma once

#include "GUI/Form/WindowId.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Scene.h"

#include <functional>
#include <string>

namespace stage {
class Action;
class EventListenerKeyboard;
class RenderTexture;
namespace ui {
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace stage

// Every screen and popup of the game. A form is registered under its window id from
// construction to destruction, and hears the back key while it is in the running scene.
class Form : public stage::Layer {
  public:
    using MemberCallback = void (Form::*)(stage::Node* sender);

    explicit Form(int windowId);
    ~Form() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void onKeyPressed(stage::KeyCode key);
    virtual void onKeyReleased(stage::KeyCode key);
    // Forms that can be photographed give a picture of themselves.
    virtual stage::RenderTexture* getPictureRender() { return nullptr; }
    virtual void LeftBtnCallBackFunc(stage::Node*) {}
    virtual void RightBtnCallBackFunc(stage::Node*) {}
    virtual void closeForm(stage::Node*) {}

    int getWindowId() const { return windowId; }
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }

    // Shared button feedback and timing helpers.
    void ButtonAction(stage::Node* node, MemberCallback callback = nullptr);
    static void ButtonBreathAction(stage::Node* node);
    static void RepeatButtonAction(stage::Node* node);
    static void delayShowNode(stage::Node* node, float delay, int speed, bool breath);
    static void delayEnableWidget(stage::ui::Widget* widget, float seconds);
    static void delayExecute(stage::Node* node, float seconds, std::function<void()> callable);
    static void DelayTimeFunc(stage::Node* node, float seconds, stage::Action* call);
    static void hideSubWidgetByName(stage::Node* widget, const std::string& name);
    static void showSubWidgetByName(stage::Node* widget, const std::string& name);
    static void delayShowReddot(stage::Node* widget);
    void setFormTouchDisEnabled();
    static void addParticleOnWidget(const std::string& file, stage::Node* widget);
    static void addParticleOnNode(const std::string& file, stage::Node* node, const stage::Vec2& position,
                                  int z);
    static void showFormAction(stage::Node* widget, const std::string& name, const std::string& panelName,
                               float scale);
    void closeFormAction(stage::Node* widget, bool removeForm, const std::string& name,
                         const std::string& panelName, std::function<void()> callable = nullptr);
    // Button behaviour: the callable runs on press (onPress) or on release inside, with the click
    // sound; a delay above 0 keeps the widget disabled from the press until delay seconds after the
    // release.
    static void AddTouchListenerNormal(stage::ui::Widget* widget, std::function<void()> callable,
                                       bool onPress, float delay);
    // The bouncing button: on press the click sound and the press bounce; on release inside the
    // button back to full size, then `released`.
    static void bounceButton(stage::Ref* button, stage::ui::TouchEventType type,
                             const std::function<void()>& released);
    // Makes the widget touchable as a bouncing button.
    static void addBounceButton(stage::ui::Widget* widget, std::function<void()> released);
    // Hears every touch that begins, at the node's place in the scene graph, without swallowing it.
    static void listenToTouches(stage::Node* node, std::function<bool(stage::Touch*, stage::Event*)> began);
    void setSubWindowCallback(std::function<void(bool)> callback) { subWindowCallback = std::move(callback); }
    static void showPopAD(float delay, bool flag);
    // Message-box handler: the confirming button goes to the home screen.
    static void onHomeBtnCallBack(int button, void* data);

    // A full-window size in design units (the director's window).
    const stage::Size& getVisibleSize() const { return visibleSize; }

  protected:
    int windowId;
    int formFlag = 0;
    stage::Size visibleSize;
    std::function<void(bool)> subWindowCallback;

  private:
    bool keyboardEnabled_ = false;
    stage::EventListenerKeyboard* keyListener_ = nullptr;
};

// Builds a form the factory way: construct, init, autorelease; null when init fails.
template <typename T, typename... Args> T* makeForm(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    if (!form->init()) {
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}
