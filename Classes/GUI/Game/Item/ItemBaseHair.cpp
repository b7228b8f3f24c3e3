// ItemBase: the hair section under a hair tool, and the stroke over it when the finger lifts.
#include "Custom/PixelCollision.h"
#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/HairStroke.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/core/Action.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/ui/Widget.h"

#include <algorithm>

using namespace stage;

namespace {

constexpr const char* HAIR_DONE_EFFECT = "res/effect/effect_hair_wancheng.plist";
// Travel time of the tool over the section, and so also the wait before the stroke's done callback
// runs.
constexpr float HAIR_STROKE_SECONDS = 1.0f;

} // namespace

// Falls back to colour index 0 when there is no player, no hair data, or the section's list is too
// short to hold HAIR_COLOR.
Color3B ItemBase::sectionColour(int section) const {
    Player* p = player();
    const std::vector<int> hair = p && p->hairData ? p->hairData->readhair(section) : std::vector<int>();
    return HairData::hairColor(hair.size() > HAIR_COLOR ? hair[HAIR_COLOR] : 0);
}

// Undoes the pulse that checkAction starts, on every section but except; nullptr resets them all.
// A sprite's index doubles as its section number, so hairSprites() must stay in section order.
void ItemBase::restoreHairColours(Sprite* except) {
    PersonLayer* customer = person();
    if (!customer) return;
    const auto& sprites = customer->hairSprites();
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i] == except) continue;
        sprites[i]->setColor(sectionColour(static_cast<int>(i)));
        sprites[i]->stopAllActions();
    }
}

// Scheduled by CheckTrigger after it has moved hitSprite_. Sections are tested in index order and
// the first hit wins, so the last one, which has its own collision test, is reached only when no
// other matches. With no hit the pulse stops and onHair_ drops, which tells the dye there is
// nothing to stroke.
void ItemBase::uodateCheck(float) {
    PersonLayer* customer = person();
    if (!customer || !hitSprite_) return;
    const auto& sprites = customer->hairSprites();
    PixelCollision* pixels = PixelCollision::getInstance();
    for (size_t i = 0; i < sprites.size() && i < HairData::SECTIONS; ++i) {
        const bool back = i == HairData::SECTIONS - 1;
        const bool hit = back ? pixels->collidesWithSprite_houmian(hitSprite_, sprites[i])
                              : pixels->collidesWithSprite(hitSprite_, sprites[i]);
        if (!hit) continue;
        // Kept for runHairStroke, which takes the section from here when the stroke starts.
        player()->hairScratch = static_cast<int>(i);
        checkAction(sprites[i]);
        return;
    }
    hitHairSprite_.reset();
    restoreHairColours(nullptr);
    onHair_ = false;
}

void ItemBase::checkAction(Sprite* sprite) {
    PersonLayer* customer = person();
    if (!customer || !sprite) return;
    const auto& sprites = customer->hairSprites();
    const auto found = std::find(sprites.begin(), sprites.end(), sprite);
    const int section = found == sprites.end() ? 0 : static_cast<int>(found - sprites.begin());
    const std::vector<int> hair = player()->hairData->readhair(section);
    const int colourIndex = hair.size() > HAIR_COLOR ? hair[HAIR_COLOR] : 0;
    // Light hair flashes dark, dark hair flashes white.
    const Color3B flash = colourIndex < 3 ? Color3B(255, 255, 255) : Color3B(50, 50, 50);
    const Color3B own = HairData::hairColor(colourIndex);
    // The pulse starts only on entering a section; repeated checks of the same one would otherwise
    // stack endless tints. One cycle lasts 0.3 + 1.0 + 0.3 + 0.3 = 1.9 s. hitHairSprite_ has to be
    // updated after this test, not before.
    if (hitHairSprite_.get() != sprite) {
        sprite->runAction(RepeatForever::create(
            Sequence::create(TintTo::create(0.3f, flash.r, flash.g, flash.b), DelayTime::create(1.0f),
                             TintTo::create(0.3f, own.r, own.g, own.b), DelayTime::create(0.3f))));
    }
    hitHairSprite_ = sprite;
    onHair_ = true;
    restoreHairColours(sprite);
    onTriggerMonster();
}

void ItemBase::setPanelEnabled(bool enabled) {
    if (auto* widget = dynamic_cast<ui::Widget*>(panel())) {
        widget->setTouchEnabled(enabled);
        widget->setEnabled(enabled);
    }
}

// Works in the panel's space: trigger arrives in world coordinates and is converted. If no sprite
// matches the section, the anchor and size stay zero and the stroke is still computed from them.
void ItemBase::runHairStroke(const Vec2& trigger, std::function<void()> done) {
    Node* parent = panel();
    PersonLayer* customer = person();
    Player* p = player();
    const int section = p->hairScratch;
    Vec2 anchor;
    float w = 0, h = 0;
    Sprite* sprite = nullptr;
    if (customer && section >= 0 && section < static_cast<int>(customer->hairSprites().size()))
        sprite = customer->hairSprites()[static_cast<size_t>(section)];
    if (sprite && sprite->getParent()) {
        // getPosition() is relative to the sprite's own parent, so it passes through world space
        // to reach the panel's space.
        anchor = parent->convertToNodeSpace(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
        w = sprite->getContentSize().width;
        h = sprite->getContentSize().height;
    }
    const Vec2 target = parent->convertToNodeSpace(trigger);
    const std::vector<int> hair = p->hairData->readhair(section);
    const int length = hair.size() > HAIR_LENGTH ? hair[HAIR_LENGTH] : 1;
    const HairStroke stroke = hairStroke(id_, section, anchor, target, w, h, length);

    if (traits().strokeSparkles) {
        if (ParticleSystem* sparkle = ParticleSystem::create(HAIR_DONE_EFFECT)) {
            sparkle->setPosition(stroke.start);
            sparkle->setAutoRemoveOnFinish(true);
            parent->addChild(sparkle, 10);
        }
    }
    // Without an animation node done runs at once, inside this call, instead of after
    // HAIR_STROKE_SECONDS.
    if (!hitAniNode_) {
        done();
        return;
    }
    // A fly-home move still running would pull the node away from the stroke.
    hitAniNode_->stopActionByTag(FLY_HOME_TAG);
    hitAniNode_->setPosition(stroke.start);
    hitAniNode_->runAction(
        Sequence::create(EaseExponentialOut::create(MoveTo::create(HAIR_STROKE_SECONDS, stroke.end)),
                         CallFunc::create(std::move(done))));
    if (traits().kind == ToolKind::XiuHair)
        STAGE_LOG_DEBUG("ItemXiuHair::onItemHit\n m_lenght %f l_length %f ", h * 0.25, length * h * 0.25);
}
