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
#include "GUI/Game/Item/HairStroke.h"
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
constexpr const char* HAIR_DONE_EFFECT = "res/effect/effect_hair_wancheng.plist";
constexpr int DYE_START_VARIANT = 161;
constexpr float FLY_HOME_SECONDS = 0.5f;
constexpr float HAIR_STROKE_SECONDS = 1.0f;
constexpr float HAIR_CHECK_DELAY = 0.1f;
constexpr float MASK_CHECK_DELAY = 0.5f;
constexpr float EFFECT_SECONDS = 1.0f;
bool isHairTool(int id) {
    return id >= EItem_Jiandao && id <= EItem_Ranfa;
}

// Tools whose trigger only picks foam that is not foamed yet, and those that only pick shown foam.
bool picksHidden(int id) {
    return id == EItem_Xifaye || id == EItem_Xifaye2;
}
bool picksShown(int id) {
    return id == EItem_Linyu || id == EItem_Haimian;
}

// The make-up removers: each wipes off what the tool before it painted.
constexpr int REMOVERS[] = {19, 21, 23, 28, 30, 32};

// The washing and mask tools that count their progress while dragged or lifted.
bool paintsWithMask(int id) {
    return id == EItem_Haimian || id == EItem_Mianmo || id == EItem_MianmoOff;
}

} // namespace

ItemBase::ItemBase(EGameItemType id, ui::Widget* icon, Node* base) : icon_(icon), base_(base), id_(id) {}

ItemBase::~ItemBase() {
    if (hitTimeline_) hitTimeline_->setAnimationEndCallFunc(nullptr);
}

Player* ItemBase::player() const {
    return EntityMgr::getInstance()->getPlayer();
}

PersonLayer* ItemBase::person() {
    return dynamic_cast<PersonLayer*>(UIManager::getInstance()->findForm(WID_PERSON));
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
    home_ = icon_->getPosition();

    debugDraw_ = DrawNode::create();
    addChild(debugDraw_, 100);
    hitSprite_ = Sprite::create(HIT_SPRITE);
    if (hitSprite_) {
        hitSprite_->setOpacity(0);
        addChild(hitSprite_);
    }
    if (id_ == EItem_Ranfa) dyeVariant_ = DYE_START_VARIANT;
    if (id_ == EItem_Xifaye) {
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
            panel()->addChild(node, icon_->getLocalZOrder());
            if (id_ == EItem_Zengfaye) {
                const bool chinese = p->languageFlag == 1;
                if (Node* ch = node->findChildByName("Sprite_ch")) ch->setVisible(chinese);
                if (Node* other = node->findChildByName("Sprite_3")) other->setVisible(!chinese);
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(node->findChildByName("Particle_1"))) {
                particles->setPositionType(ParticlePositionType::Free);
            }
        }
    }
    currentVariant_ = record_->IconResID.size() >= 2 ? record_->IconResID[0] : -1;

    MonsterToolCalls calls;
    calls.removeHitMonster = [](ItemBase* tool, MonsterBase* problem) { tool->removeHitMonster(problem); };
    calls.TouchEnd = [](ItemBase* tool) { tool->TouchEnd(); };
    calls.getID = [](ItemBase* tool) { return static_cast<int>(tool->getID()); };
    MonsterBase::setToolCalls(std::move(calls));
    return true;
}

void ItemBase::listenForHitEnd() {
    if (!hitTimeline_) return;
    const std::string hit = aniName(EItemAni_Hit);
    hitTimeline_->setAnimationEndCallFunc([this, hit](const std::string& name) {
        if (name == hit) AnimationMovementEventListener();
    });
}

// ---------------------------------------------------------------- animations and sounds

std::string ItemBase::aniName(EItemAniType slot) const {
    if (!record_ || slot >= static_cast<int>(record_->AniID.size())) return "";
    Player* p = player();
    const Ani* ani =
        p && p->aniList ? p->aniList->getAniByID(record_->AniID[static_cast<size_t>(slot)]) : nullptr;
    return ani ? ani->AniName : "";
}

bool ItemBase::playAni(EItemAniType slot, bool unlessPlaying) {
    const std::string name = aniName(slot);
    if (name.empty() || !hitTimeline_) return false;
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
        if (sound >= 0 && loop != 0) SoundManage::getInstance()->stopSound(sound);
    }
}

void ItemBase::onItemTouch() {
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
    if (!iconShown_) return;
    icon_->setOpacity(255);
    if (iconClone_) iconClone_->setVisible(false);
    if (base_) base_->setVisible(true);
    if (hitAniNode_) hitAniNode_->setVisible(false);
}

void ItemBase::ItemShowAni() {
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
    RefPtr<MonsterBase> keep(problem);
    monsters_.erase(std::remove(monsters_.begin(), monsters_.end(), keep), monsters_.end());
    hitMonster_.reset();
    if (monsters_.empty()) setUse(EItemUse_Done);
}

void ItemBase::AnimationMovementEventListener() {
    if (toolState_ != EItemTool_Hitting) return;
    if (hitMonster_)
        hitMonster_->onHitStart(this, static_cast<EGameItemHitProcessId>(record_->ProcessID), false);
    toolState_ = EItemTool_HitDone;
}

void ItemBase::setOrder(int d) {
    setLocalZOrder(getLocalZOrder() + d);
}

// ---------------------------------------------------------------- touches

Vec2 ItemBase::penPoint(const Vec2& touch) const {
    const Size& size = icon_->getContentSize();
    const Vec2& anchor = icon_->getAnchorPoint();
    const Rect& t = record_->Trigger;
    return Vec2(touch.x - size.width * anchor.x + t.getMidX(),
                touch.y - size.height * anchor.y + t.getMidY());
}

void ItemBase::TouchBegin() {
    Node* parent = panel();
    const Vec2 start = icon_->getTouchBeganPosition();
    grab_ = parent->convertToNodeSpace(start);
    // A tool picked up again on its way home stays with the finger.
    icon_->stopActionByTag(FLY_HOME_TAG);
    icon_->setPosition(grab_);
    if (hitAniNode_) {
        hitAniNode_->stopActionByTag(FLY_HOME_TAG);
        hitAniNode_->setPosition(grab_);
    }
    iconShown_ = false;
    onItemTouch();

    if (record_->GraphicsType == 0 || record_->GraphicsType == 1) {
        const Vec2 pen = penPoint(start);
        for (auto& problem : monsters_) {
            if (!problem->hasGraphicsBoard()) continue;
            problem->SetBrushOrEraser(record_->BrushOrEraser != 0);
            problem->setLastPenPoint(pen);
            problem->setPenDown(true);
        }
    }
    toolState_ = EItemTool_Held;
}

void ItemBase::TouchMove() {
    Node* parent = panel();
    const Vec2 now = icon_->getTouchMovePosition();
    if (toolState_ != EItemTool_Idle && toolState_ != EItemTool_Locked) {
        Vec2 to = parent->convertToNodeSpace(now) -
                  (parent->convertToNodeSpace(icon_->getTouchBeganPosition()) - grab_);
        CheckItemMoveRange(to);
        if (CheckTrigger()) {
            icon_->setPosition(to);
            if (hitAniNode_) hitAniNode_->setPosition(to);
        }
        TouchDrawMove(now);
    }

    Player* p = player();
    if (id_ == EItem_Linyu && getUse() != EItemUse_Done) {
        const int foams = p->toolMoveScratch;
        int rinsed = 0;
        for (auto& problem : monsters_) {
            const int kind = problem->getMonster() ? problem->getMonster()->Type : -1;
            if (kind == EMonster_Paomo && problem->getWashStage() == 2) ++rinsed;
            if (kind == EMonster_Shuidi && !problem->getMonsterVisual()) problem->RefreshMonster(true);
        }
        // No foam yet: nothing to rinse, the overlays stay.
        if (foams > 0) {
            const float share = static_cast<float>(rinsed) / static_cast<float>(foams);
            if (PersonLayer* customer = person()) {
                customer->setLeafOpacity(share);
                customer->setWuziOpacity(share);
            }
            if (share >= 1) {
                setUse(EItemUse_Done);
                creatParticle();
            }
        }
    }
    if (id_ == EItem_Xifaye && getUse() != EItemUse_Done) {
        p->toolMoveScratch = static_cast<int>(monsters_.size());
        int foamed = 0;
        for (auto& problem : monsters_)
            if (problem->getWashStage() == 1) ++foamed;
        if (!monsters_.empty() && static_cast<float>(foamed) / static_cast<float>(monsters_.size()) >= 1) {
            setUse(EItemUse_Done);
            creatParticle();
        }
    }
}

void ItemBase::CheckItemMoveRange(Vec2& point) {
    const Rect& range = record_->MoveRange;
    if (range.size.width <= 0) return;
    Node* parent = panel();
    Vec2 world = parent->convertToWorldSpace(point);
    const float w = range.size.width * icon_->getScaleX(), h = range.size.height * icon_->getScaleY();
    world.x = std::clamp(world.x, range.origin.x, range.origin.x + w);
    world.y = std::clamp(world.y, range.origin.y, range.origin.y + h);
    point = parent->convertToNodeSpace(world);
}

// The trigger rectangle is measured from the icon's corner, as the pen point is.
Rect ItemBase::triggerRect() const {
    const Vec2 corner = icon_->convertToWorldSpace(Vec2(0, 0));
    const Rect& t = record_->Trigger;
    const float sx = icon_->getScaleX(), sy = icon_->getScaleY();
    return Rect(corner.x + t.origin.x * sx, corner.y + t.origin.y * sy, t.size.width * sx,
                t.size.height * sy);
}

bool ItemBase::CheckTrigger() {
    const Rect trigger = triggerRect();
    if (isHairTool(id_)) {
        if (hitSprite_) hitSprite_->setPosition(convertToNodeSpace(trigger.origin));
        player()->triggerX = static_cast<int>(trigger.origin.x);
        player()->triggerY = static_cast<int>(trigger.origin.y);
        scheduleOnce([this](float dt) { uodateCheck(dt); }, HAIR_CHECK_DELAY, "uodateCheck");
    }
    // The list may change under a reaction; walk a copy. The dryer looks at the wet drops first:
    // a drop it has already dried still answers (that is where it checks that all are dry), but
    // must not shield a wet drop that lies under the same trigger.
    std::vector<RefPtr<MonsterBase>> problems = monsters_;
    if (id_ == EItem_Chuifengji)
        std::stable_partition(problems.begin(), problems.end(),
                              [](const RefPtr<MonsterBase>& p) { return p->getMonsterVisual(); });
    // Likewise the spot tools look first at the spots still waiting for them: a spot already
    // squeezed (or dabbed) next to one that is not must not take its hits.
    if (id_ == EItem_Jidou || id_ == EItem_Qudou) {
        const int waiting = id_ == EItem_Jidou ? 0 : 1;
        std::stable_partition(problems.begin(), problems.end(),
                              [waiting](const RefPtr<MonsterBase>& p) { return p->getWashStage() == waiting; });
    }
    for (const auto& problem : problems) {
        if (problem->hasGraphicsBoard()) continue;
        if (picksHidden(id_) && problem->getMonsterVisual()) continue;
        if (picksShown(id_) && !problem->getMonsterVisual()) continue;
        // The picture centred where it is drawn: the problem's world position less the picture's
        // anchor share of its size.
        ui::ImageView* picture = problem->getPicture();
        const Size size = picture ? picture->getContentSize() : Size();
        const Vec2 anchor = picture ? picture->getAnchorPoint() : Vec2();
        const Vec2 at = problem->convertToWorldSpace(Vec2(0, 0));
        const Rect box(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height);
        if (!box.intersectsRect(trigger)) continue;
        hitMonster_ = problem;
        if (problem->getLife() > 0 || problem->getLife() == -1) return onTriggerMonster();
    }
    return true;
}

// ---------------------------------------------------------------- hair sections

Color3B ItemBase::sectionColour(int section) const {
    Player* p = player();
    const std::vector<int> hair = p && p->hairData ? p->hairData->readhair(section) : std::vector<int>();
    return HairData::hairColor(hair.size() > HAIR_COLOR ? hair[HAIR_COLOR] : 0);
}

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

void ItemBase::runHairStroke(std::function<void()> done) {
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
        anchor = parent->convertToNodeSpace(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
        w = sprite->getContentSize().width;
        h = sprite->getContentSize().height;
    }
    const Vec2 target =
        parent->convertToNodeSpace(Vec2(static_cast<float>(p->triggerX), static_cast<float>(p->triggerY)));
    const std::vector<int> hair = p->hairData->readhair(section);
    const int length = hair.size() > HAIR_LENGTH ? hair[HAIR_LENGTH] : 1;
    const HairStroke stroke = hairStroke(id_, section, anchor, target, w, h, length);

    if (id_ >= 6 && id_ <= EItem_HairLast) {
        if (ParticleSystem* sparkle = ParticleSystem::create(HAIR_DONE_EFFECT)) {
            sparkle->setPosition(stroke.start);
            sparkle->setAutoRemoveOnFinish(true);
            parent->addChild(sparkle, 10);
        }
    }
    if (!hitAniNode_) {
        done();
        return;
    }
    hitAniNode_->stopActionByTag(FLY_HOME_TAG);
    hitAniNode_->setPosition(stroke.start);
    hitAniNode_->runAction(
        Sequence::create(EaseExponentialOut::create(MoveTo::create(HAIR_STROKE_SECONDS, stroke.end)),
                         CallFunc::create(std::move(done))));
    if (id_ != EItem_Ranfa)
        STAGE_LOG_DEBUG("ItemXiuHair::onItemHit\n m_lenght %f l_length %f ", h * 0.25, length * h * 0.25);
}

// ---------------------------------------------------------------- painting

void ItemBase::TouchDrawMove(const Vec2& touch) {
    const int kind = record_->GraphicsType;
    if (kind != 0 && kind != 1) return;
    if (getUse() == EItemUse_None) setUse(EItemUse_Using);
    const Vec2 pen = penPoint(touch);
    bool painted = false;
    for (auto& problem : monsters_) {
        if (!problem->hasGraphicsBoard()) continue;
        if (kind == 0) hitMonster_ = problem;
        painted = problem->DrawBoard(pen) || painted;
    }
    if (painted && !effectPlaying_) {
        if (kind == 1 && getUse() == EItemUse_Using)
            player()->SetsubItemStatusByID(id_, player()->GetsubItemByID(id_), false);
        // One trigger sound a second, however fast the strokes come.
        effectPlaying_ = true;
        playItemSound(EItemSound_Trigger);
        scheduleOnce([this](float dt) { stopEffectPlaying(dt); }, EFFECT_SECONDS, "stopEffectPlaying");
    }
    if (kind == 0 && paintsWithMask(id_))
        scheduleOnce([this](float dt) { updateclea(dt); }, MASK_CHECK_DELAY, "updateclea");
}

void ItemBase::stopEffectPlaying(float) {
    effectPlaying_ = false;
}

void ItemBase::updateclea(float) {
    Player* p = player();
    MonsterBase* hit = hitMonster_.get();
    if (!hit) return;
    if (getUse() != EItemUse_Done && id_ != EItem_MianmoOff && hit->getCurrMonsterGraphicsNotZeroPixel()) {
        setUse(EItemUse_Done);
        creatParticle();
    }
    if (p->getItemUse(EItem_Mianmo) == EItemUse_Done && p->getItemUse(EItem_MianmoOff) != EItemUse_Done &&
        hit->getCurrMonsterClearNotZeroPixel()) {
        setUse(EItemUse_Done);
        creatParticle();
    }
}

void ItemBase::TouchDrawEnd() {
    Player* p = player();
    const std::vector<RefPtr<MonsterBase>> problems = monsters_;
    if (record_->GraphicsType == 0) {
        for (const auto& problem : problems) {
            if (!problem->hasGraphicsBoard()) continue;
            problem->setPenDown(false);
            if ((id_ == EItem_Haimian || id_ == EItem_Mianmo) && getUse() == EItemUse_Done) {
                setState(id_, EGameItemState_CompleteUse);
                setState(id_ == EItem_Haimian ? EItem_Jidou : id_ + 1, EGameItemState_Usable);
                reflist();
            }
            if (id_ != EItem_MianmoOff && getUse() != EItemUse_Done &&
                problem->getCurrMonsterGraphicsNotZeroPixel())
                setUse(EItemUse_Done);
            if (p->getItemUse(EItem_Mianmo) == EItemUse_Done &&
                p->getItemUse(EItem_MianmoOff) != EItemUse_Done &&
                problem->getCurrMonsterClearNotZeroPixel()) {
                setUse(EItemUse_Done);
                setState(id_, EGameItemState_CompleteUse);
                if (p->getItemUse(EItem_MianmoOff) == EItemUse_Done) reflist();
            }
        }
    } else if (record_->GraphicsType == 1) {
        for (const auto& problem : problems) {
            if (!problem->hasGraphicsBoard()) continue;
            problem->setPenDown(false);
            if (problem->getCurrMonsterPixel()) setUse(EItemUse_Part);
            if (getUse() != EItemUse_Done && problem->getCurrMonsterGraphicsNotZeroPixel()) {
                setUse(EItemUse_Done);
                p->SetsubItemByID(id_, currentVariant_);
                p->SetsubItemStatusByID(id_, currentVariant_, true);
            }
            ClearPixel(problem.get());
        }
    }
    onMReturnSatatus();
}

void ItemBase::ClearPixel(MonsterBase* problem) {
    if (std::find(std::begin(REMOVERS), std::end(REMOVERS), static_cast<int>(id_)) == std::end(REMOVERS))
        return;
    if (!problem || !problem->getCurrMonsterClearPixel()) return;
    Player* p = player();
    const int before = id_ - 1;
    p->SetsubItemStatusByID(before, p->GetsubItemByID(before), false);
    p->setItemUse(before, EItemUse_None);
}

// ---------------------------------------------------------------- release

void ItemBase::TouchEnd() {
    onMReturnSatatus();
    onItemRelease();
    flyHome();
    TouchDrawEnd();
    toolState_ = EItemTool_Idle;
}

void ItemBase::flyHome() {
    iconShown_ = true;
    TurnPos(home_, [this] { ItemShowImg(); });
}

void ItemBase::TurnPos(const Vec2& point, std::function<void()> done) {
    icon_->stopActionByTag(FLY_HOME_TAG);
    Action* flight =
        icon_->runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(FLY_HOME_SECONDS, point)),
                                          CallFunc::create(std::move(done))));
    flight->setTag(FLY_HOME_TAG);
    if (hitAniNode_) {
        hitAniNode_->stopActionByTag(FLY_HOME_TAG);
        Action* follow =
            hitAniNode_->runAction(EaseExponentialOut::create(MoveTo::create(FLY_HOME_SECONDS, point)));
        follow->setTag(FLY_HOME_TAG);
    }
}

void ItemBase::RefreshItemAndMonsterImage(int variant) {
    currentVariant_ = variant;
    setUse(EItemUse_Using);
    Player* p = player();
    const ItemSubMenu* entry = p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(variant) : nullptr;
    if (!entry) STAGE_LOG_WARN("ItemSubMenu.json: no entry %d for tool %d", variant, static_cast<int>(id_));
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
    if (PersonLayer* customer = person()) customer->creatParticle();
}
