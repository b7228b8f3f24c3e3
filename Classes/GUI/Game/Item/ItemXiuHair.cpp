/*
 * Carries a hair tool from the lifted finger to the changed section. Lifting off the hair just
 * sends the tool home; lifting on it locks the tool panel and starts the stroke, whose callback,
 * OnRlease, applies the edit, sends the tool home and unlocks the panel again.
 */
#include "GUI/Game/Item/ItemXiuHair.h"

#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"

using namespace stage;

bool ItemXiuHair::init() {
    if (!ItemBase::init()) return false;
    listenForHitEnd();
    return true;
}

bool ItemXiuHair::onTriggerMonster() {
    toolState_ = EItemTool_Hitting;
    // The snips of hair take the colour of the section being cut or curled.
    if ((id_ == EItem_Jiandao || id_ == EItem_Juanfa) && hitAniNode_) {
        // A hit animation without this child, or with another kind of node under the name, keeps
        // its own colours.
        if (auto* snips = dynamic_cast<ParticleSystem*>(hitAniNode_->findChildByName("Particle_1"))) {
            const Color4F colour(Color4B(sectionColour(player()->hairScratch), 255));
            snips->setStartColor(colour);
            snips->setEndColor(colour);
        }
    }
    return true;
}

void ItemXiuHair::TouchEnd() {
    if (!onHair_) {
        onItemRelease();
        flyHome();
        toolState_ = EItemTool_Idle;
        STAGE_LOG_DEBUG("ItemXiuHair::onItemRelease\n");
        return;
    }
    // No other tool starts while this one works on the hair.
    setPanelEnabled(false);
    runHairStroke(hairTarget_, [this] { OnRlease(); });
    onItemHit();
}

void ItemXiuHair::OnRlease() {
    if (getUse() == EItemUse_Using) setUse(EItemUse_Done);
    // The flash has to stop before the colour is set, or its next step would paint over it.
    if (hitHairSprite_) {
        hitHairSprite_->stopAllActions();
        hitHairSprite_->setColor(sectionColour(player()->hairScratch));
    }
    onMReturnSatatus();
    if (PersonLayer* customer = person()) customer->applyHairTool(id_, currentVariant_);
    onHair_ = false;
    onItemRelease();
    flyHome();
    toolState_ = EItemTool_Idle;
    setPanelEnabled(true);
    hitHairSprite_.reset();
}
