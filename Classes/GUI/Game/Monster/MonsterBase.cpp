/*
 * Turns the hits of a tool into lost lives, picture animations and, at life 0, the removal of the
 * problem from the visit. A hit enters through onHitStart(), which picks the effect by process id;
 * timed effects go through runReaction(), which ends in onHitComplete(). That call hides the
 * picture and leaves the removal itself to removeFromVisit() one action later. The tool and notify
 * flag of the latest hit are kept in members, because these later steps run after onHitStart() has
 * returned. init() has to succeed before the first hit.
 */
#include "GUI/Game/Monster/MonsterBase.h"

#include "Entity/EntityMgr.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "stage/core/Action.h"
#include "stage/core/Log.h"
#include "stage/ui/ImageView.h"

using stage::Vec2;

MonsterBase::MonsterBase(Monster* record) : record_(record), life_(record ? record->DoneNum : 0) {}

MonsterBase::~MonsterBase() = default;

bool MonsterBase::init() {
    // The constructor accepts a null record; it is turned down here, so the code below can use
    // record_ unchecked.
    if (!BaseControl::init() || !record_) return false;
    // "NA" means no picture. Such a problem still initialises, with an empty size, but
    // onHitStart() ignores its hits.
    if (record_->DefaultPic != "NA") {
        picture_ = stage::ui::ImageView::create();
        if (!picture_ || !picture_->loadTexture(record_->DefaultPic)) {
            picture_ = nullptr;
            return false;
        }
        addChild(picture_);
        picture_->setVisible(record_->Visible);
        picture_->setRotation(static_cast<float>(record_->Rotation));
        // "Scale" is in tenths: 10 is the picture's natural size.
        picture_->setScale(static_cast<float>(record_->Scale) / 10.0f);
    }
    STAGE_LOG_DEBUG("m_pMonster%d", record_->Type);
    setContentSize(picture_ ? picture_->getContentSize() : stage::Size());
    return true;
}

bool MonsterBase::isReacting() const {
    return picture_ && picture_->getActionByTag(REACTION_TAG) != nullptr;
}

void MonsterBase::runReaction(stage::FiniteTimeAction* reaction) {
    auto* done = stage::CallFunc::create([this] { onHitComplete(); });
    stage::Action* sequence =
        reaction ? static_cast<stage::Action*>(stage::Sequence::create(reaction, done)) : done;
    // The tag goes on the whole sequence, so isReacting() stays true until onHitComplete() has
    // been called. With no reaction the callback alone carries the tag.
    sequence->setTag(REACTION_TAG);
    picture_->runAction(sequence);
}

void MonsterBase::onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify) {
    if (!picture_) return;
    notify_ = notify;
    tool_ = tool;
    if (!tool) return;

    switch (process) {
    case EHitProcess_Complete:
        picture_->runAction(stage::CallFunc::create([this] { onComplete(); }));
        return;
    // Plain hits do not wait for a running reaction. Life may go below 0, so only the hit that
    // lands exactly on 0 removes the problem, and it does so once.
    case EHitProcess_Hit:
        --life_;
        if (life_ >= 0) picture_->runAction(stage::CallFunc::create([this] { onHitComplete(); }));
        return;
    case EHitProcess_Shrink:
    case EHitProcess_Fade:
    case EHitProcess_Drop:
    case EHitProcess_SlideAway:
        break;
    default:
        return;
    }

    if (isReacting()) return;
    const int before = life_;
    --life_; // also for a slide-away that does not slide
    // With DoneNum 0 the first hit gives -1 and stops here, before the division. With DoneNum 4
    // the first hit leaves 3, so left is 0.75: scale 0.75 or opacity 191.
    if (life_ < 0) return;
    // What is left of the problem, 1 when untouched; DoneNum is above 0 here since life was.
    const float left = static_cast<float>(life_) / static_cast<float>(record_->DoneNum);
    stage::FiniteTimeAction* reaction = nullptr;
    switch (process) {
    case EHitProcess_Shrink:
        reaction = stage::ScaleTo::create(0.5f, left);
        break;
    case EHitProcess_Fade:
        reaction = stage::FadeTo::create(0.5f, static_cast<uint8_t>(left * 255));
        break;
    case EHitProcess_Drop:
        reaction = stage::EaseExponentialIn::create(stage::MoveBy::create(0.5f, Vec2(0, -150)));
        break;
    default: // slide away, only from the last life
        if (before == 1)
            reaction = stage::Spawn::create(stage::MoveBy::create(0.25f, Vec2(-80, 0)),
                                            stage::ScaleTo::create(0.25f, 0.0f));
        break;
    }
    runReaction(reaction);
}

void MonsterBase::onHitComplete() {
    if (life_ > 0) return;
    if (picture_) picture_->setVisible(false);
    // Next frame: leaving the scene from inside the reaction would pull the node away under it.
    MonsterTool* tool = tool_;
    // tool is captured by value because a later hit may change tool_ before this runs. It runs on
    // the problem itself, not on the picture whose action is calling.
    runAction(stage::CallFunc::create([this, tool] {
        if (tool) tool->removeHitMonster(this);
        removeFromVisit();
    }));
    if (notify_ && tool) tool->TargetEnd();
}

void MonsterBase::setToolUseDone() {
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (!tool_ || !player) return;
    player->setItemUse(tool_->getID(), EItemUse_Done);
}

void MonsterBase::onComplete() {
    if (picture_) picture_->setVisible(false);
    // The tool is let go at once, but its item counts as used only half a second later.
    // setToolUseDone() reads tool_ at that moment and does nothing if it has been cleared.
    runAction(stage::Sequence::create(stage::DelayTime::create(0.5f),
                                      stage::CallFunc::create([this] { setToolUseDone(); })));
    if (tool_) tool_->TouchEnd();
}

void MonsterBase::removeFromVisit() {
    if (Player* player = EntityMgr::getInstance()->getPlayer())
        if (player->monsterList && record_) player->monsterList->removeMonster(record_.get());
    tool_ = nullptr;
    // Comes last: leaving the parent may drop the last reference to this node, so no member may be
    // touched afterwards.
    if (getParent()) removeFromParent();
}

// Defaults for problems without a paint board: the calls do nothing and the questions answer
// false. Subclasses override the ones they need.
bool MonsterBase::DrawBoard(const Vec2&) {
    return false;
}
void MonsterBase::SetBrushOrEraser(bool) {}
void MonsterBase::ChangeGraphicsBoard(int, bool) {}
void MonsterBase::ChangeMonsterImage(int) {}
void MonsterBase::initMonsterStatus() {}
bool MonsterBase::getCurrMonsterGraphicsNotZeroPixel() {
    return false;
}
bool MonsterBase::getCurrMonsterClearNotZeroPixel() {
    return false;
}
bool MonsterBase::getCurrMonsterClearPixel() {
    return false;
}
bool MonsterBase::getCurrMonsterPixel() {
    return false;
}
void MonsterBase::RefreshMonster(bool) {}
