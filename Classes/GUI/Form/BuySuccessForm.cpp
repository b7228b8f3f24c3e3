/*
 * Builds the reward popup in init: a veil that takes touches, a turning light, sparkles, the
 * picture and a rising plus label. The caller's callback runs at the end of that build, which
 * showPaidCoins uses to announce the new coin total. Coins must already be in the player record by
 * then, since the popup displays an amount but pays nothing.
 */
#include "GUI/Form/BuySuccessForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIFactory.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/ui/Text.h"
#include "toolkit/Notifications.h"

#include <cstdint>
#include <cstdio>

using namespace stage;

namespace {

constexpr const char* SPARKLES[] = {"imgs/common/effect_jiesuo.plist",
                                    "imgs/common/effect_huodedaoju_star2.plist"};
constexpr uint8_t VEIL_OPACITY = 150;
constexpr float LIGHT_TURN = 2.0f; // seconds per turn
constexpr int PLUS_SIZE = 50;
constexpr int PLUS_Z = 99;
constexpr float PLUS_RISE = 200;
constexpr float PLUS_TIME = 1.5f;

// Yellow text with a one-unit black outline: four dark copies behind the face.
Node* outlinedLabel(const std::string& text) {
    ui::Text* face = ui::Text::create(text, BuySuccessForm::FONT, PLUS_SIZE);
    if (!face) return nullptr;
    face->setTextColor(Color4B(255, 255, 0, 255));
    const Size size = face->getContentSize();
    // The dark copies are children of the face at z -1, so they draw behind it and move, and are
    // removed, together with it.
    for (Vec2 offset : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1)}) {
        ui::Text* edge = ui::Text::create(text, BuySuccessForm::FONT, PLUS_SIZE);
        if (!edge) continue;
        edge->setTextColor(Color4B(0, 0, 0, 255));
        edge->setPosition(Vec2(size.width / 2, size.height / 2) + offset);
        face->addChild(edge, -1);
    }
    return face;
}

} // namespace

BuySuccessForm* BuySuccessForm::create(const std::string& picture, int textureSource, float scale,
                                       Callback callback, int number) {
    return makeForm<BuySuccessForm>(picture, textureSource, scale, std::move(callback), number);
}

// Every picture the game shows here is a local file, so the texture source is not kept.
void BuySuccessForm::showPaidCoins(Node* parent, int z, int coins) {
    // Without a player the announced total is 0.
    const Player* p = EntityMgr::getInstance()->getPlayer();
    const int total = p ? p->getCurrGold() : 0;
    // The total is captured by value, so the callback reports the figure read here and needs
    // neither the player nor this function's locals.
    auto tell = [total] {
        NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, IntRef::create(total));
    };
    BuySuccessForm* popup = parent ? UIFactory::getInstance()->showBuySuccessForm(
                                         COIN_PICTURE, 0, 1, [tell](BuySuccessForm*) { tell(); }, coins)
                                   : nullptr;
    // An opened popup has already told the total from its init, so telling again here would post
    // it twice. The else branch covers a null parent and a popup that failed to build.
    if (popup)
        parent->addChild(popup, z);
    else
        tell();
}

BuySuccessForm::BuySuccessForm(const std::string& picture, int, float scale, Callback callback, int number)
    : Form(WID_BUY_SUCCESS), picture(picture), scale(scale), callback(std::move(callback)), number(number) {}

bool BuySuccessForm::init() {
    if (!Form::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);

    if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, VEIL_OPACITY))) addChild(veil);
    auto* listener = EventListenerTouchOneByOne::create();
    // Together with onTouchBegan returning true this claims the touch, so the buttons beneath the
    // popup do not react. The popup closes when the finger lifts, not when it lands.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // This may destroy the popup, so nothing that uses its members may follow the removal.
    listener->onTouchEnded = [this](Touch*, Event*) { removeFromParentAndCleanup(true); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (Sprite* light = Sprite::create(LIGHT)) {
        light->setPosition(centre);
        light->runAction(RepeatForever::create(RotateBy::create(LIGHT_TURN, 360)));
        addChild(light);
    }
    for (const char* sparkle : SPARKLES)
        addParticleOnNode(sparkle, this, centre, 1);

    Sprite* shown = Sprite::create(picture);
    if (shown) {
        shown->setPosition(centre);
        shown->setScale(scale);
        // Z order 2 keeps the picture above the veil and the light, which are added at the default
        // order, and below the label at 99.
        addChild(shown, 2);
    }
    if (number > 0) {
        char text[24];
        // The longest int gives "+2147483647", 11 characters and the terminator, which fits in 24.
        std::snprintf(text, sizeof text, "+%d", number);
        plus = outlinedLabel(text);
        if (plus) {
            // The content size ignores the node's scale, so it is multiplied in: a picture 200
            // high at scale 0.5 puts the label 50 below the centre. With no picture the label
            // starts at the centre.
            const float below = shown ? shown->getContentSize().height * scale / 2 : 0;
            plus->setPosition(centre.x, centre.y - below);
            addChild(plus, PLUS_Z);
            // The label climbs 200 units in 1.5 seconds. The pointer is cleared before RemoveSelf
            // frees the label, so plusLabel() does not hand out a dead node.
            plus->runAction(Sequence::create(MoveBy::create(PLUS_TIME, Vec2(0, PLUS_RISE)),
                                             CallFunc::create([this] { plus = nullptr; }),
                                             RemoveSelf::create()));
        }
    }
    // The popup has no parent yet at this point, so a callback must not count on finding one.
    if (callback) callback(this);
    SoundManage::getInstance()->playSound(SOUND_EFFECT_BUYITEM);
    return true;
}
