/*
 * Runs one tool from setup to release: init looks up its record, remembers the icon's home on the
 * panel and loads the hit animation; later calls swap icon and animation, play sounds and track
 * the registered problems. The tool's state gates the hit, since an animation's end reaches the
 * problem only while hitting, and TouchEnd puts the tool back to idle. How far the job has got is
 * kept in the Player, so it reads as zero and is not stored when there is no player. init has to
 * succeed first, because several later methods use the record and icon unchecked.
 */
#include "GUI/Game/Item/ItemBase.h"

#include "Custom/PixelCollision.h"
#include "Entity/Ani.h"
#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "sound/SoundManage.h"
#include "stage/core/Action.h"
#include "stage/core/DrawNode.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Timeline.h"
#include "stage/ui/Widget.h"

#include <algorithm>

using namespace stage;

namespace {

constexpr const char* HIT_SPRITE = "res/hair/solid_8.png";
constexpr int DYE_START_VARIANT = 161;
constexpr float FLY_HOME_SECONDS = 0.5f;

} // namespace

ItemBase::ItemBase(EGameItemType id, ui::Widget* icon, Node* base) : icon_(icon), base_(base), id_(id) {}

ItemBase::~ItemBase() {
    // The callback captures this tool, and the timeline is reference counted and may outlive it,
    // so the callback is taken off here.
    if (hitTimeline_) hitTimeline_->setAnimationEndCallFunc(nullptr);
}

const ToolTraits& ItemBase::traits() const {
    return tooltable::of(id_);
}

Player* ItemBase::player() const {
    return EntityMgr::getInstance()->getPlayer();
}

PersonLayer* ItemBase::person() {
    return UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON);
}

int ItemBase::getUse() const {
    return player() ? player()->getItemUse(id_) : 0;
}

void ItemBase::setUse(int use) {
    if (player()) player()->setItemUse(id_, use);
}

void ItemBase::setState(int toolId, int state) {
    if (player()) player()->setItemState(toolId, state);
}

Node* ItemBase::panel() const {
    return icon_ ? icon_->getParent() : nullptr;
}

// Fails when the record is missing or the icon has no parent, so the icon must already be on its
// panel when this runs.
bool ItemBase::init() {
    if (!BaseControl::init()) return false;
    Player* p = player();
    record_ = p && p->itemList ? p->itemList->getItemByID(id_) : nullptr;
    if (!record_) {
        STAGE_LOG_WARN("Item.json: no tool %d", static_cast<int>(id_));
        return false;
    }
    if (!icon_ || !icon_->getParent()) {
        STAGE_LOG_WARN("tool %d: no icon on a tool panel", static_cast<int>(id_));
        return false;
    }
    // Taken in the panel's space before any drag; flyHome sends the icon back to this point.
    home_ = icon_->getPosition();

    debugDraw_ = DrawNode::create();
    addChild(debugDraw_, 100);
    hitSprite_ = Sprite::create(HIT_SPRITE);
    if (hitSprite_) {
        hitSprite_->setOpacity(0);
        addChild(hitSprite_);
    }
    const ToolTraits& rules = traits();
    if (rules.kind == ToolKind::Ranfa) dyeVariant_ = DYE_START_VARIANT;
    // The copy takes no touches and stays hidden at the slot until ItemShowAni puts it in the
    // place of the dragged icon.
    if (rules.leavesIconCopy) {
        iconClone_ = icon_->clone();
        if (iconClone_) {
            iconClone_->setTouchEnabled(false);
            iconClone_->setPosition(home_);
            iconClone_->setVisible(false);
            panel()->addChild(iconClone_.get(), icon_->getLocalZOrder());
        }
    }

    if (!record_->AniID.empty()) {
        const char* file = p->getFilePath(record_->getAniID(EItemAni_Hit));
        if (!file) {
            STAGE_LOG_WARN("Ani.json: no animation %d for tool %d", record_->getAniID(EItemAni_Hit),
                           static_cast<int>(id_));
        } else if (Node* node = ui::LayoutReader::createNode(file)) {
            hitAniNode_ = node;
            hitTimeline_ = ui::LayoutReader::createTimeline(file);
            if (hitTimeline_) node->runAction(hitTimeline_.get());
            node->setPosition(home_);
            node->setVisible(false);
            // Being a sibling of the icon, the animation can be given the icon's panel positions
            // unchanged.
            panel()->addChild(node, icon_->getLocalZOrder());
            if (rules.captionedHitAnimation) {
                const bool chinese = p->languageFlag == 1;
                if (Node* ch = node->findChildByName("Sprite_ch")) ch->setVisible(chinese);
                if (Node* other = node->findChildByName("Sprite_3")) other->setVisible(!chinese);
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(node->findChildByName("Particle_1"))) {
                particles->setPositionType(ParticlePositionType::Free);
            }
        }
    }
    // A starting variant exists only when the record lists two or more icon ids; with none or one
    // it is -1.
    currentVariant_ = record_->IconResID.size() >= 2 ? record_->IconResID[0] : -1;
    return true;
}

void ItemBase::listenForHitEnd() {
    if (!hitTimeline_) return;
    const std::string hit = aniName(EItemAni_Hit);
    // The hit name is looked up once and captured, so the end of a touch, trigger or release
    // animation on the same timeline is not taken for a hit.
    hitTimeline_->setAnimationEndCallFunc([this, hit](const std::string& name) {
        if (name == hit) AnimationMovementEventListener();
    });
}

// ---------------------------------------------------------------- animations and sounds

std::string ItemBase::aniName(EItemAniType slot) const {
    // A missing record, slot or animation entry gives an empty name, which callers treat as having
    // no animation.
    if (!record_ || slot >= static_cast<int>(record_->AniID.size())) return "";
    Player* p = player();
    const Ani* ani =
        p && p->aniList ? p->aniList->getAniByID(record_->AniID[static_cast<size_t>(slot)]) : nullptr;
    return ani ? ani->AniName : "";
}

bool ItemBase::playAni(EItemAniType slot, bool unlessPlaying) {
    const std::string name = aniName(slot);
    if (name.empty() || !hitTimeline_) return false;
    // An animation already running counts as success and goes on from where it is; false is left
    // for a missing name or timeline.
    if (unlessPlaying && hitTimeline_->isPlaying(name)) return true;
    hitTimeline_->play(name, false);
    return true;
}

void ItemBase::playItemSound(EItemSoundType slot) {
    if (!record_ || slot >= static_cast<int>(record_->SoundID.size())) return;
    int loop = 0;
    const int sound = record_->getSoundID(slot, loop);
    if (sound >= 0) SoundManage::getInstance()->playSound(sound, loop != 0);
}

void ItemBase::stopItemSound() {
    if (!record_) return;
    for (int slot = EItemSound_Touch;
         slot <= EItemSound_Hit && slot < static_cast<int>(record_->SoundID.size()); ++slot) {
        int loop = 0;
        const int sound = record_->getSoundID(slot, loop);
        // Looping sounds are the ones stopped here; a one-shot sound is left to play out.
        if (sound >= 0 && loop != 0) SoundManage::getInstance()->stopSound(sound);
    }
}

void ItemBase::onItemTouch() {
    // The icon gives way to the animation only if there is a touch animation to show, while the
    // touch sound is tried either way.
    if (!aniName(EItemAni_Touch).empty() && hitTimeline_) {
        ItemShowAni();
        playAni(EItemAni_Touch, false);
    }
    playItemSound(EItemSound_Touch);
}

void ItemBase::onItemTrigger() {
    const std::string name = aniName(EItemAni_Trigger);
    if (name.empty() || !hitTimeline_) {
        ItemShowImg();
        return;
    }
    // A call during a running trigger animation returns before the sound too, so repeated triggers
    // restart neither.
    if (hitTimeline_->isPlaying(name)) return;
    hitTimeline_->play(name, false);
    playItemSound(EItemSound_Trigger);
}

void ItemBase::onItemHit() {
    const std::string name = aniName(EItemAni_Hit);
    if (name.empty() || !hitTimeline_) {
        ItemShowImg();
        return;
    }
    if (hitTimeline_->isPlaying(name)) return;
    hitTimeline_->play(name, false);
    playItemSound(EItemSound_Hit);
}

void ItemBase::onItemRelease() {
    playAni(EItemAni_Release, false);
    stopItemSound();
}

bool ItemBase::onTriggerMonster() {
    return true;
}

void ItemBase::ItemShowImg() {
    // TouchBegin clears this flag and flyHome sets it, so calls made while the tool is held leave
    // the animation on view.
    if (!iconShown_) return;
    icon_->setOpacity(255);
    if (iconClone_) iconClone_->setVisible(false);
    if (base_) base_->setVisible(true);
    if (hitAniNode_) hitAniNode_->setVisible(false);
}

void ItemBase::ItemShowAni() {
    // Hidden by opacity rather than visibility, as touch positions are still read from this
    // widget. The slot base stays visible only when a copy lies on it.
    icon_->setOpacity(0);
    if (iconClone_) iconClone_->setVisible(true);
    if (base_) base_->setVisible(iconClone_ != nullptr);
    if (hitAniNode_) hitAniNode_->setVisible(true);
}

// ---------------------------------------------------------------- problems

void ItemBase::addMonsterWidget(MonsterBase* problem) {
    if (problem) monsters_.emplace_back(problem);
}

void ItemBase::removeHitMonster(MonsterBase* problem) {
    if (getUse() == EItemUse_None) setUse(EItemUse_Using);
    // Holds the problem through the erase and the reset below, either of which could otherwise
    // drop its last reference.
    RefPtr<MonsterBase> keep(problem);
    monsters_.erase(std::remove(monsters_.begin(), monsters_.end(), keep), monsters_.end());
    hitMonster_.reset();
    // With two problems on an unused tool, the first removal leaves it at Using and the second
    // makes it Done.
    if (monsters_.empty()) setUse(EItemUse_Done);
}

void ItemBase::AnimationMovementEventListener() {
    // A release before the animation ends has already set the tool to idle, so that late end does
    // nothing.
    if (toolState_ != EItemTool_Hitting) return;
    if (hitMonster_)
        hitMonster_->onHitStart(this, static_cast<EGameItemHitProcessId>(record_->ProcessID), false);
    toolState_ = EItemTool_HitDone;
}

void ItemBase::setOrder(int d) {
    setLocalZOrder(getLocalZOrder() + d);
}

// ---------------------------------------------------------------- release

void ItemBase::TouchEnd() {
    // The state is cleared last, so the form's callback and the release steps still run with the
    // state the tool had when the finger lifted.
    onMReturnSatatus();
    onItemRelease();
    flyHome();
    TouchDrawEnd();
    toolState_ = EItemTool_Idle;
}

void ItemBase::flyHome() {
    // Set before the flight starts, because ItemShowImg at its end does nothing while this is
    // false.
    iconShown_ = true;
    TurnPos(home_, [this] { ItemShowImg(); });
}

void ItemBase::TurnPos(const Vec2& point, std::function<void()> done) {
    // Stops a flight still under way, so two moves don't pull at the icon and the earlier flight's
    // callback is dropped with its sequence.
    icon_->stopActionByTag(FLY_HOME_TAG);
    Action* flight =
        icon_->runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(FLY_HOME_SECONDS, point)),
                                          CallFunc::create(std::move(done))));
    flight->setTag(FLY_HOME_TAG);
    // The hit animation flies alongside with the same time and easing; only the icon's sequence
    // carries the callback, so it runs once.
    if (hitAniNode_) {
        hitAniNode_->stopActionByTag(FLY_HOME_TAG);
        Action* follow =
            hitAniNode_->runAction(EaseExponentialOut::create(MoveTo::create(FLY_HOME_SECONDS, point)));
        follow->setTag(FLY_HOME_TAG);
    }
}

void ItemBase::RefreshItemAndMonsterImage(int variant) {
    currentVariant_ = variant;
    // The tool counts as in use from the pick itself, even if the variant turns out to have no
    // entry.
    setUse(EItemUse_Using);
    Player* p = player();
    const ItemSubMenu* entry = p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(variant) : nullptr;
    if (!entry) STAGE_LOG_WARN("ItemSubMenu.json: no entry %d for tool %d", variant, static_cast<int>(id_));
    // "NA" marks an entry without a picture: the icon keeps its texture, but the boards below
    // still change to the variant.
    if (entry && entry->ItemImage != "NA") {
        if (auto* picture = dynamic_cast<ui::ImageView*>(icon_.get())) picture->loadTexture(entry->ItemImage);
        if (hitAniNode_)
            if (auto* shown = dynamic_cast<ui::ImageView*>(hitAniNode_->findChildByName("Image_1")))
                shown->loadTexture(entry->ItemImage);
    }
    for (auto& problem : monsters_)
        if (problem->hasGraphicsBoard()) problem->ChangeGraphicsBoard(variant, false);
}

// ---------------------------------------------------------------- the room and the customer

void ItemBase::onMReturnSatatus() {
    if (formCalls_.onMReturnSatatus) formCalls_.onMReturnSatatus();
}

void ItemBase::reflist() {
    if (formCalls_.reflist) formCalls_.reflist();
}

void ItemBase::creatParticle() {
    // Without a customer on screen the sparkle is skipped.
    if (PersonLayer* customer = person()) customer->creatParticle();
}
