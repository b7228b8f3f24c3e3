#include "GUI/Form/Form.h"

#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIManager.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/ui/Layout.h"
#include "stage/ui/Widget.h"
#include "toolkit/NoxActions.h"

using namespace stage;

namespace {

constexpr int REDDOT_ACTION_TAG = 1000;

// The press bounce every form button shares.
FiniteTimeAction* pressBounce() {
    return Sequence::create(ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleTo::create(0.1f, 0.7f, 1.3f),
                            ScaleTo::create(0.1f, 1.0f, 1.0f));
}

float showStep(int speed) {
    switch (speed) {
    case FORM_SHOW_FAST:
        return 0.05f;
    case FORM_SHOW_SLOW:
        return 0.15f;
    default:
        return 0.1f;
    }
}

// Removes the first open form of the list from the running scene; false when none is open.
bool removeFirstOpen(std::initializer_list<int> ids) {
    Scene* scene = Director::getInstance()->getRunningScene();
    for (int id : ids) {
        Form* form = UIManager::getInstance()->findForm(id);
        if (!form) continue;
        if (scene && form->getParent() == scene) scene->removeChild(form, true);
        return true;
    }
    return false;
}

} // namespace

Form::Form(int id) : windowId(id) {
    Layer::init();
    UIManager::getInstance()->createForm(windowId, this);
    setKeyboardEnabled(true);
}

Form::~Form() {
    setKeyboardEnabled(false);
    if (UIManager::getInstance()->findForm(windowId) == this) UIManager::getInstance()->releaseForm(windowId);
}

bool Form::init() {
    if (!Layer::init()) return false;
    visibleSize = Director::getInstance()->getVisibleSize();
    return true;
}

void Form::onEnter() {
    Layer::onEnter();
}
void Form::onExit() {
    Layer::onExit();
}

void Form::setKeyboardEnabled(bool enabled) {
    if (enabled == keyboardEnabled_) return;
    keyboardEnabled_ = enabled;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        keyListener_ = EventListenerKeyboard::create();
        keyListener_->retain();
        keyListener_->onKeyPressed = [this](KeyCode key, Event*) { onKeyPressed(key); };
        // Every open form hears the key; the first one answers the back key for the whole scene, so
        // that a second form does not act again on the scene the first one has just left for.
        keyListener_->onKeyReleased = [this](KeyCode key, Event* event) {
            onKeyReleased(key);
            if (key == KeyCode::Back && event) event->stopPropagation();
        };
        dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    } else if (keyListener_) {
        dispatcher->removeEventListener(keyListener_);
        keyListener_->release();
        keyListener_ = nullptr;
    }
}

void Form::onKeyPressed(KeyCode) {}

void Form::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return;
    switch (SceneManager::getInstance()->getCurrentStatus()) {
    case ESCENE_LOGO:
    case ESCENE_HOME:
        NoxSDK::exitAD([] {});
        break;
    case ESCENE_SELECT:
        if (!removeFirstOpen({WID_MESSAGE_BOX, WID_PHOTO, WID_LUCKY, WID_ACHIEVEMENT}))
            SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
        break;
    case ESCENE_GAME:
        if (!removeFirstOpen({WID_MESSAGE_BOX, WID_PHOTO, WID_VIDEO, WID_MAGAZINE}))
            showMessageBoxID("Item2", AlertHandler(&Form::onHomeBtnCallBack), MT_YESNO);
        break;
    default:
        break;
    }
}

void Form::onHomeBtnCallBack(int button, void*) {
    if (button == MBCLICK_OK) SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
}

void Form::ButtonAction(Node* node, MemberCallback callback) {
    if (!node) return;
    node->stopAllActions();
    if (!callback) {
        node->runAction(pressBounce());
        return;
    }
    node->runAction(Sequence::create(pressBounce(),
                                     CallFunc::create([this, callback, node] { (this->*callback)(node); })));
}

void Form::ButtonBreathAction(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 1.1f), ScaleTo::create(1.0f, 1.0f))));
}

void Form::RepeatButtonAction(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(RepeatForever::create(Sequence::create(pressBounce(), DelayTime::create(1.0f))));
}

void Form::delayShowNode(Node* node, float delay, int speed, bool breath) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(0);
    float step = showStep(speed);
    node->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(step, 1.3f),
                                     ScaleTo::create(step, 0.9f), ScaleTo::create(step, 1.0f),
                                     CallFunc::create([node, breath] {
                                         if (breath) ButtonBreathAction(node);
                                     })));
}

void Form::delayEnableWidget(ui::Widget* widget, float seconds) {
    if (!widget) return;
    widget->setTouchEnabled(false);
    widget->runAction(Sequence::create(DelayTime::create(seconds),
                                       CallFunc::create([widget] { widget->setTouchEnabled(true); })));
}

void Form::delayExecute(Node* node, float seconds, std::function<void()> callable) {
    if (!node) return;
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (widget) widget->setTouchEnabled(false);
    node->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([widget, callable] {
                                         if (widget) widget->setTouchEnabled(true);
                                         if (callable) callable();
                                     })));
}

void Form::DelayTimeFunc(Node* node, float seconds, Action* call) {
    auto* finite = dynamic_cast<FiniteTimeAction*>(call);
    if (!node || !finite) return;
    node->runAction(Sequence::create(DelayTime::create(seconds), finite));
}

void Form::hideSubWidgetByName(Node* widget, const std::string& name) {
    if (Node* child = widget ? widget->findChildByName(name) : nullptr) child->setVisible(false);
}

void Form::showSubWidgetByName(Node* widget, const std::string& name) {
    if (Node* child = widget ? widget->findChildByName(name) : nullptr) child->setVisible(true);
}

void Form::delayShowReddot(Node* widget) {
    if (!widget) return;
    widget->stopActionByTag(REDDOT_ACTION_TAG);
    Node* dot = widget->getChildByName("Image_dot");
    if (dot) dot->setVisible(false);
    Action* later = Sequence::create(DelayTime::create(5.0f), CallFunc::create([widget] {
                                         if (Node* d = widget->getChildByName("Image_dot"))
                                             d->setVisible(true);
                                     }));
    later->setTag(REDDOT_ACTION_TAG);
    widget->runAction(later);
}

void Form::setFormTouchDisEnabled() {
    auto* blocker = ui::Layout::create();
    blocker->setContentSize(Director::getInstance()->getVisibleSize());
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    addChild(blocker, 10);
}

void Form::addParticleOnWidget(const std::string& file, Node* widget) {
    if (!widget) return;
    auto* particle = ParticleSystem::create(file);
    if (!particle) return;
    particle->setAutoRemoveOnFinish(true);
    const Size& size = widget->getContentSize();
    particle->setPosition(size.width / 2 * widget->getScaleX(), size.height / 2 * widget->getScaleY());
    widget->addChild(particle, 10);
}

void Form::addParticleOnNode(const std::string& file, Node* node, const Vec2& position, int z) {
    if (!node) return;
    auto* particle = ParticleSystem::create(file);
    if (!particle) return;
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(position);
    node->addChild(particle, z);
}

void Form::showFormAction(Node* widget, const std::string&, const std::string& panelName, float scale) {
    Node* panel = widget ? widget->findChildByName(panelName) : nullptr;
    if (panel) {
        panel->setScale(0);
        panel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.1f, scale)));
    }
    SoundManage::getInstance()->playSound(SOUND_EFFECT_KUANGSHOUHUI);
}

void Form::closeFormAction(Node* widget, bool removeForm, const std::string&, const std::string& panelName,
                           std::function<void()> callable) {
    Node* panel = widget ? widget->findChildByName(panelName) : nullptr;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_KUANGSHOUHUI);
    if (!panel) {
        if (callable) callable();
        if (removeForm) removeFromParentAndCleanup(true);
        return;
    }
    panel->setScale(0.8f);
    panel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.2f, 0.0f),
                                      CallFunc::create([this, panel, removeForm, callable] {
                                          if (callable) callable();
                                          if (removeForm)
                                              removeFromParentAndCleanup(true);
                                          else if (Node* holder = panel->getParent())
                                              holder->removeFromParentAndCleanup(true);
                                      })));
}

void Form::AddTouchListenerNormal(ui::Widget* widget, std::function<void()> callable, bool onPress,
                                  float delay) {
    if (!widget) return;
    widget->addTouchEventListener([widget, callable, onPress, delay](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::BEGAN) {
            if (delay > 0) widget->setEnabled(false);
            if (onPress) {
                if (callable) callable();
                SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            }
        } else if (type == ui::TouchEventType::ENDED) {
            if (!onPress) {
                if (callable) callable();
                SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            }
            if (delay > 0)
                widget->runAction(Sequence::create(DelayTime::create(delay),
                                                   CallFunc::create([widget] { widget->setEnabled(true); })));
        }
    });
}

void Form::bounceButton(Ref* button, ui::TouchEventType type, const std::function<void()>& released) {
    auto* node = dynamic_cast<Node*>(button);
    if (type == ui::TouchEventType::BEGAN) {
        SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
        nox::NoxActions::ButtonAction(node);
    } else if (type == ui::TouchEventType::ENDED) {
        if (node) node->setScale(1);
        released();
    }
}

void Form::addBounceButton(ui::Widget* widget, std::function<void()> released) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [widget, released](Ref*, ui::TouchEventType type) { bounceButton(widget, type, released); });
}

void Form::listenToTouches(Node* node, std::function<bool(Touch*, Event*)> began) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = std::move(began);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void Form::showPopAD(float delay, bool flag) {
    NoxSDK::showPopADBegin(flag);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        NoxSDK::showPopADEnd(flag);
        return;
    }
    scene->runAction(
        Sequence::create(DelayTime::create(delay), CallFunc::create([flag] { NoxSDK::showPopADEnd(flag); })));
}
