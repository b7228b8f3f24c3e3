/*
 * Builds the customer on screen for the room the player starts in, as a layered sprite figure or
 * as a skeleton, together with the bubble that shows her wish. Setup runs once: the layout is
 * loaded, its nodes are looked up, and the room then decides which figure, wish and overlays
 * appear. Wishes are written into the shared player record first and the bubble is filled from
 * that record, so that order has to stay. Later calls from the game change hair, clothes and dirt
 * on the same nodes, and place the problems to be treated on two panels.
 */
#include "GUI/Game/PersonLayer.h"

#include "Entity/EntityMgr.h"
#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "Entity/RandomData.h"
#include "Entity/Role.h"
#include "Entity/RoleSpine.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/TaskForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterFactory.h"
#include "shell/Metrics.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/Random.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Renderer.h"
#include "stage/render/TextureCache.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Timeline.h"
#include "stage/ui/Widget.h"

#include <algorithm>
#include <cstdio>

using namespace stage;

namespace {

// These tags let later calls find a child again through getChildByTag, so a picture is replaced
// where it stands instead of being added a second time.
constexpr int TAG_SHADOW = 33333;
constexpr int TAG_PORTRAIT = 66666;
constexpr int TAG_EYELINER = 55555;
constexpr int TAG_BLUSH = 44444;
constexpr int TAG_NECKLACE = 99999;
constexpr int TAG_EARRINGS = 88888;
// The dress room's step to a page's place; placing her outright ends it.
constexpr int TAG_STEP = 7301;
// Hair section i is drawn in the slot of record 48 + i, so section 2 uses record 50.
constexpr int ROLE_SPINE_HAIR = 48;
// Variant id that stands for wearing no accessory: applyHairTool stores it as -1, onHidAnimation
// skips it, and it is also in the list AssignmentSystem keeps out of wishes.
constexpr int NO_ACCESSORY = 169;
constexpr int HAIR_ACCESSORY_TOOL = 12;
constexpr int DYE_TOOL = 11;
// Upper bound, inclusive, of the tool ids whose saved variants are put back on in the free dress
// room.
constexpr int LAST_WORN_TOOL = 42;

// Null without a player or hair data. Most callers use the result unchecked, relying on init
// having failed in both cases.
HairData* hairData() {
    return player() ? player()->hairData : nullptr;
}

// A missing player or list gives null quietly, while an unknown id is also logged. Callers treat
// null as "keep the picture that is there".
Hair* hairRecord(int id) {
    Player* p = player();
    if (!p || !p->hairList) return nullptr;
    Hair* hair = p->hairList->gethairID(id);
    if (!hair) STAGE_LOG_WARN("Hair.json: no hair %d", id);
    return hair;
}

ItemSubMenu* variant(int id) {
    Player* p = player();
    if (!p || !p->itemSubMenuList) return nullptr;
    ItemSubMenu* v = p->itemSubMenuList->getItemSubMenuByID(id);
    if (!v) STAGE_LOG_WARN("ItemSubMenu.json: no entry %d", id);
    return v;
}

Item* tool(int id) {
    Player* p = player();
    if (!p || !p->itemList) return nullptr;
    Item* item = p->itemList->getItemByID(id);
    if (!item) STAGE_LOG_WARN("Item.json: no tool %d", id);
    return item;
}

RoleSpine* roleSpine(int id) {
    Player* p = player();
    if (!p || !p->roleSpineList) return nullptr;
    RoleSpine* r = p->roleSpineList->getRoleSpineByID(id);
    if (!r) STAGE_LOG_WARN("Role_spine.json: no slot record %d", id);
    return r;
}

// Without a player the level counts as 1, so level-locked content stays locked.
int roleLevel() {
    return player() ? player()->readRoleLevel() : 1;
}

// A tool's variants whose level lock the level has reached, in list order.
std::vector<int> unlockedVariants(int toolId, int level) {
    // An unknown tool yields an empty list, so callers must test for that before indexing. The
    // lock is inclusive: a variant locked at 22 is kept at level 22.
    std::vector<int> kept;
    Item* item = tool(toolId);
    if (!item) return kept;
    for (int id : item->IconResID)
        if (ItemSubMenu* v = variant(id); v && v->LockLeve <= level) kept.push_back(id);
    return kept;
}

// The entry at int(u * n) for u in [0, 1); callers make sure n > 0.
int pickIndex(int n) {
    // With n = 4 and u = 0.6 the product 2.4 gives index 2. The min covers a product that rounds
    // up to n. With n = 0 the result would be -1, hence the precondition.
    return std::min(n - 1, static_cast<int>(rand_0_1() * static_cast<float>(n)));
}

// An attribute list too short to hold a colour falls back to colour index 0 instead of reading
// past its end.
Color3B sectionColour(const std::vector<int>& attributes) {
    return HairData::hairColor(attributes.size() > HAIR_COLOR ? attributes[HAIR_COLOR] : 0);
}

// A null node passes through without a message; a node of another type is logged and also becomes
// null, so callers only need one null test.
Sprite* asSprite(Node* node, const char* name) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (node && !sprite) STAGE_LOG_WARN("person_2.csb: %s is not a sprite", name);
    return sprite;
}

} // namespace

// Only stores the customer id. The nodes exist after init has succeeded, so the other methods must
// wait for it.
PersonLayer::PersonLayer(int role) : Form(WID_PERSON), role_(role) {}

// Gives back the reference taken by retain in init; the pointer is null if init stopped before the
// timeline was created.
PersonLayer::~PersonLayer() {
    if (timeline_) timeline_->release();
}

Node* PersonLayer::keep(const std::string& name) {
    return formlayout::child(root_, name);
}

void PersonLayer::placeScaled(const char* name) {
    formlayout::scalePosition(keep(name));
}

// Fails without player data or without the layout. Inside, the node lookups must come before
// addRandom, which shows, hides and fills those nodes.
bool PersonLayer::init() {
    if (!Form::init()) return false;
    Player* p = player();
    if (!p || !p->hairData) {
        STAGE_LOG_WARN("person: no player record");
        return false;
    }
    // The room is read once and kept, so a later change of startRoom does not affect a layer that
    // is already built.
    room_ = p->startRoom;
    root_ = formlayout::load("person_2.csb");
    if (!root_) return false;
    addChild(root_, 2);

    figure_ = keep("Panel_1");
    face_ = keep("Panel_monst");
    hairPanel_ = keep("Panel_monst_fashi");
    bubble_ = keep("Panel_task");
    particles_ = keep("Panel_lizi");
    holder_ = keep("Panel_per");
    hairWish_ = keep("Image_1");
    makeupWish_ = keep("Image_makeup");
    dressWish_ = keep("Image_dress");
    for (const char* name : {"Panel_monst", "Panel_monst_fashi", "Panel_task", "Panel_lizi", "Panel_1"})
        placeScaled(name);

    // In these two rooms the skeleton stands in for the sprite figure. The camera room uses the
    // skeleton too, but hides the figure in addRandom.
    const bool dressed = room_ == ERoom_Dress || room_ == ERoom_FreeDress;
    if (figure_ && dressed) figure_->setVisible(false);
    if (hairWish_) hairWish_->setVisible(!dressed);
    if (dressWish_) dressWish_->setVisible(dressed);

    // Runs before addRandom makes a new wish, and is skipped for a customer already worked on,
    // whose wish must survive entering another room.
    if (room_ != ERoom_FreeDress && !p->customerWorkedOn) p->hairData->readbiao();

    body_ = asSprite(keep("girl_1"), "girl_1");
    closedEyes_[0] = asSprite(keep("biyan_left"), "biyan_left");
    closedEyes_[1] = asSprite(keep("biyan_rigth"), "biyan_rigth");
    eyeballs_[0] = asSprite(keep("makeup_eye_left"), "makeup_eye_left");
    eyeballs_[1] = asSprite(keep("makeup_eye_right"), "makeup_eye_right");
    keep("person_yanbai_52");
    // The index matters: 0 is the tangle faded by setMohairOpacity, 1 belongs to setWuziOpacity
    // and 2 to setLeafOpacity. RefreshZangFa lists its file patterns in the same order.
    const char* dirt[3] = {"zangfa_01", "zangfa_02", "zangfa_03"};
    for (int i = 0; i < 3; ++i) {
        dirt_[i] = asSprite(keep(dirt[i]), dirt[i]);
        if (dirt_[i]) dirt_[i]->setVisible(true);
    }
    setPersonExpression(ERoleExpression_Normal);
    // Exactly one of the two garments is visible: the cape in these two rooms, the normal top in
    // the others.
    const bool caped = room_ == ERoom_Hair || room_ == ERoom_FreeMakeup;
    clothes_ = keep("shang");
    cape_ = keep("shang_0");
    if (clothes_) clothes_->setVisible(!caped);
    if (cape_) cape_->setVisible(caped);

    // Section 0 is drawn by hair1, section 1 by hair2 and so on. A sprite that is not found gets
    // no null entry, so hair_ holds no nulls but may be shorter than SECTIONS; code that indexes
    // it checks the size.
    for (int i = 1; i <= HairData::SECTIONS; ++i) {
        const std::string name = "hair" + std::to_string(i);
        if (Sprite* sprite = asSprite(keep(name), name.c_str())) hair_.push_back(sprite);
    }
    // The hair starts hidden. addRandom turns it on for the makeup room; RefreshDryHairOp does so
    // once drying begins.
    sethairDirty(false);

    // Has to follow the lookups and the default visibility above, because it overrides both
    // according to the room.
    addRandom();

    timeline_ = ui::LayoutReader::createTimeline("res/person_2.csb");
    if (timeline_) {
        // The extra reference keeps timeline_ valid even if the action is stopped and dropped by
        // the node that runs it.
        timeline_->retain();
        root_->runAction(timeline_);
        timeline_->play("animation0", true);
    }
    return true;
}

// ---------------------------------------------------------------- placing the figure

void PersonLayer::setPersonPosition(const Vec2& pos, float scale) {
    // A step still running would go on writing position and scale each frame and undo the
    // placement made here.
    if (skeleton_) skeleton_->stopActionByTag(TAG_STEP);
    if (room_ != ERoom_Dress) {
        setPersonExpression(ERoleExpression_Normal);
        if (figure_) figure_->setPosition(pos.x * NOX_SCALE_X, pos.y * NOX_SCALE_Y);
        // stretch_ is how far screen scaling moved the figure from its design position. With pos.y
        // = 400 and a scale of 1.1 she stands at 440 and stretch_.y is 40.
        stretch_ = Vec2(pos.x * NOX_SCALE_X - pos.x, pos.y * NOX_SCALE_Y - pos.y);
    }
    // In the camera room both blocks run, and this one has the last word on stretch_, since there
    // the skeleton is what is seen. Its x is left where the holder puts it.
    if ((room_ == ERoom_Dress || room_ == ERoom_Camera) && skeleton_) {
        skeleton_->setPositionY(pos.y * NOX_SCALE_Y);
        skeleton_->setScale(scale);
        stretch_ = Vec2(holderStretch_.x, holderStretch_.y + pos.y * NOX_SCALE_Y - pos.y);
    }
}

// The animated counterpart of setPersonPosition for the two dress rooms. Only height and scale
// change; the current x is used as the target so she does not drift sideways.
void PersonLayer::MovePersonPosition(const Vec2& pos, float scale) {
    if ((room_ != ERoom_Dress && room_ != ERoom_FreeDress) || !skeleton_) return;
    const Vec2 to(skeleton_->getPositionX(), pos.y * NOX_SCALE_Y);
    // stretch_ takes its final value at once, while the figure still needs 0.2 seconds to get
    // there.
    stretch_ = Vec2(holderStretch_.x, holderStretch_.y + pos.y * NOX_SCALE_Y - pos.y);
    // Stopping the previous step first keeps two moves from pulling at the same skeleton when
    // pages are changed quickly.
    skeleton_->stopActionByTag(TAG_STEP);
    Action* step = Spawn::create(MoveTo::create(0.2f, to), ScaleTo::create(0.2f, scale));
    step->setTag(TAG_STEP);
    skeleton_->runAction(step);
}

// The closed lids are separate sprites laid over the face, so closing the eyes means showing them;
// any value other than ERoleExpression_CloseEye leaves the eyes open.
void PersonLayer::setPersonExpression(int expression) {
    for (Sprite* eye : closedEyes_)
        if (eye) eye->setVisible(expression == ERoleExpression_CloseEye);
}

// ---------------------------------------------------------------- the figure's pictures

void PersonLayer::RefreshRole() {
    // An unknown customer id is logged and the pictures already in the layout stay.
    Player* p = player();
    Role* role = p && p->roleList ? p->roleList->getRoleByID(role_) : nullptr;
    if (!role) {
        STAGE_LOG_WARN("Role.json: no customer %d", role_);
        return;
    }
    if (body_) body_->setTexture(role->Body_up);
    for (Sprite* eye : closedEyes_)
        if (eye) eye->setTexture(role->CloseEye);
}

void PersonLayer::RefreshEyeBall(const std::string& image) {
    for (Sprite* eye : eyeballs_)
        if (eye) eye->setTexture(image);
}

// The two halves are independent: an unknown hair id keeps the old picture, yet the new colour is
// still applied. A section outside hair_ is ignored.
void PersonLayer::showHair(int section, int hairId, int colourIndex) {
    if (section < 0 || section >= static_cast<int>(hair_.size())) return;
    if (Hair* hair = hairRecord(hairId)) hair_[static_cast<size_t>(section)]->setTexture(hair->Image);
    hair_[static_cast<size_t>(section)]->setColor(HairData::hairColor(colourIndex));
}

// Draws what the record holds now and changes nothing in it, so call it after the record has been
// updated.
void PersonLayer::showCurrentHair() {
    HairData* hair = hairData();
    for (int i = 0; i < HairData::SECTIONS && i < static_cast<int>(hair->current.size()); ++i)
        showHair(i, hair->gethairid(i), hair->current[static_cast<size_t>(i)][HAIR_COLOR]);
}

void PersonLayer::RefreshZangFa() {
    // The overlays have to fit the hair, so their files are picked by the length of section 0.
    // Length 2 gives res/hair/hair_zangfa_02.png for the tangle; a missing length counts as 1.
    const std::vector<int> front = hairData()->readhair(0);
    const int length = front.size() > HAIR_LENGTH ? front[HAIR_LENGTH] : 1;
    const char* patterns[3] = {"res/hair/hair_zangfa_0%d.png", "res/hair/hair_hui_0%d.png",
                               "res/hair/hair_shuye_0%d.png"};
    for (int i = 0; i < 3; ++i) {
        if (!dirt_[i]) continue;
        char file[64];
        std::snprintf(file, sizeof file, patterns[i], length);
        dirt_[i]->setTexture(file);
    }
}

// Despite the name this switches the hair sections themselves, not the dirt overlays in dirt_.
void PersonLayer::sethairDirty(bool visible) {
    for (Sprite* sprite : hair_)
        sprite->setVisible(visible);
}

// The progress value is ignored: the first call already shows all the hair, and further calls
// change nothing.
void PersonLayer::RefreshDryHairOp(float) {
    sethairDirty(true);
}

namespace {
// Cleaning progress to opacity; p is compared with 0.9 in double precision on purpose, so
// 9 of 10 done (0.89999998f) still leaves a trace.
bool cleaned(float p) {
    return static_cast<double>(p) >= 0.9;
}
void fadeForProgress(Sprite* sprite, float p) {
    if (!sprite) return;
    // At p = 0.25 the opacity is int(0.75 * 255) = 191. Just before the limit, at 0.89, it is
    // still 28 and then drops to 0. A negative p would exceed 255 and wrap in the uint8_t, so
    // progress must not go below 0.
    sprite->setOpacity(cleaned(p) ? 0 : static_cast<uint8_t>(static_cast<int>((1 - p) * 255)));
}
} // namespace

void PersonLayer::setLeafOpacity(float p) {
    fadeForProgress(dirt_[2], p);
}
void PersonLayer::setWuziOpacity(float p) {
    fadeForProgress(dirt_[1], p);
}
// Unlike the other two overlays, the tangle does not fade gradually: it keeps its opacity until
// progress counts as cleaned and then vanishes in one go.
void PersonLayer::setMohairOpacity(float p) {
    if (dirt_[0] && cleaned(p)) dirt_[0]->setOpacity(0);
}

// The panel only marks the spot; the effect itself becomes a child of root_ above it. Without the
// panel there is neither effect nor sound, but if only the effect file fails the sound still
// plays.
void PersonLayer::creatParticle() {
    if (!particles_) return;
    ParticleSystem* effect = ParticleSystem::create("res/effect/effect_zhaoxiang_bg.plist");
    if (effect) {
        effect->setPosition(particles_->getPosition());
        root_->addChild(effect, 10);
    }
    SoundManage::getInstance()->playSound(SOUND_EFFECT_JIESUO);
}

// Finds the shadow by the tag createDressSkeleton gave it, and does nothing in rooms without a
// skeleton.
void PersonLayer::setYing(bool visible) {
    if (!skeleton_) return;
    if (Node* shadow = skeleton_->getChildByTag(TAG_SHADOW)) shadow->setVisible(visible);
}

// Draws the customer into a window-sized picture with a transparent background. The caller gets
// null if the texture cannot be made, and in that case the bubble has not been touched.
RenderTexture* PersonLayer::getPictureRender() {
    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* picture = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!picture) return nullptr;
    picture->setPosition(win.width / 2, win.height / 2);
    // The wish must not appear in the photo, so the bubble is hidden for the drawing only.
    if (bubble_) bubble_->setVisible(false);
    picture->beginWithClear(0, 0, 0, 0);
    if (root_->isVisible()) root_->visit();
    if (skeleton_) skeleton_->visit();
    picture->end();
    // Only these rooms get the bubble back. In the camera and free play rooms addRandom hid it for
    // good, and showing it here would bring up an unwanted wish.
    if (bubble_ && (room_ == ERoom_Hair || room_ == ERoom_Makeup || room_ == ERoom_Dress))
        bubble_->setVisible(true);
    return picture;
}

// ---------------------------------------------------------------- dressing and wishes

void PersonLayer::addRandom() {
    // Player and hair data are used unchecked because init has already refused to go on without
    // them. In each room with a wish, the wish is made before the bubble is filled from it.
    Player* p = player();
    HairData* hair = p->hairData;
    switch (room_) {
    case ERoom_Hair: {
        RefreshRole();
        // A customer already worked on keeps the wish she came with.
        if (!p->customerWorkedOn) {
            // Levels 1 to 3 get the simple wish, which is only about length; from level 4 on whole
            // hairstyles are drawn.
            if (roleLevel() < 4)
                randomBiaoHairFirst();
            else
                randomBiaoHairData();
        }
        addHairMonsterstask();
        RefreshZangFa();
        showCurrentHair();
        // The tangled-hair overlay wears the colour of the hair under it.
        if (dirt_[0] && !hair->current.empty()) dirt_[0]->setColor(sectionColour(hair->current.back()));
        break;
    }
    case ERoom_Makeup:
        RefreshRole();
        // By the time of makeup the hair is washed and dry, so it is shown and the overlays are
        // removed.
        sethairDirty(true);
        for (Sprite* d : dirt_)
            if (d) d->setVisible(false);
        if (cape_) cape_->setVisible(false);
        // Refills the wished tools and variants, so it has to run before addMakeupMonsterstask
        // reads them, and must not run for a customer whose makeup has begun.
        if (!p->customerWorkedOn) AssignmentSystem();
        addMakeupMonsterstask();
        showCurrentHair();
        break;
    case ERoom_Dress:
    case ERoom_Camera: {
        if (room_ == ERoom_Camera) {
            if (figure_) figure_->setVisible(false);
            if (bubble_) bubble_->setVisible(false);
        }
        // Stays null if the holder or the skeleton file is missing. The methods that use skeleton_
        // test for that, so the room still opens without a figure.
        skeleton_ = createDressSkeleton(holder_, 1.0f, "stand");
        if (room_ == ERoom_Dress) {
            if (!p->customerWorkedOn) AssignmentSystem();
            addDressMonsterstask();
        }
        if (skeleton_) dressHair(skeleton_);
        break;
    }
    case ERoom_FreeMakeup:
        RefreshRole();
        RefreshZangFa();
        if (bubble_) bubble_->setVisible(false);
        showCurrentHair();
        break;
    case ERoom_FreeDress: {
        if (bubble_) bubble_->setVisible(false);
        if (figure_) figure_->setVisible(false);
        if (holder_) {
            const float x = holder_->getPositionX();
            // The x comes from the layout and is only scaled, while the y is replaced by a fixed
            // design height. holderStretch_ records the scaling shift of both, and
            // MovePersonPosition later adds its own y shift to it.
            holder_->setPosition(x * NOX_SCALE_X, NOX_ROLE_VECDRESS.y * NOX_SCALE_Y);
            holderStretch_ =
                Vec2(x * NOX_SCALE_X - x, NOX_ROLE_VECDRESS.y * NOX_SCALE_Y - NOX_ROLE_VECDRESS.y);
            stretch_ = holderStretch_;
        }
        skeleton_ = createDressSkeleton(holder_, NOX_ROLE_SCALE_DRESSR, "stand");
        if (!skeleton_) break;
        for (int i = 0; i < HairData::SECTIONS; ++i)
            if (Hair* record = hairRecord(hair->gethairid(i)))
                onAnimationHairReplace(skeleton_, record->Image, i);
        // Puts back what she wore, one saved variant per tool. Tools go in ascending order, so
        // where two of them use the same slot the higher id is the one seen.
        for (int t = 0; t <= LAST_WORN_TOOL; ++t) {
            const int v = p->GetsubItemByID(t);
            if (p->GetsubItemStatusByID(t, v)) onAnimationReplace(skeleton_, v);
        }
        break;
    }
    default:
        break;
    }
}

// Shared by the figure in the room and the one made by createWishFigure. It supplies the
// customer's body, shadow, blink and a looping animation; hair and clothes are left to the caller.
SkeletonAnimation* PersonLayer::createDressSkeleton(Node* parent, float scale, const std::string& animation) {
    if (!parent) return nullptr;
    SkeletonAnimation* skeleton =
        SkeletonAnimation::create("res/person/spine/renwu.json", "res/person/spine/renwu.atlas", scale);
    if (!skeleton) return nullptr;
    parent->addChild(skeleton);
    // The z-order of -1 draws the shadow behind the body, and as a child it follows each move and
    // scale of the skeleton.
    if (Sprite* shadow = Sprite::create("person/person_ren_touying.png"))
        skeleton->addChild(shadow, -1, TAG_SHADOW);
    // The blink: the open eyes go while the closed lids show.
    skeleton->setEventListener([this, skeleton](int, const std::string&, const SkeletonEvent& event) {
        // Events with other names, or without data, become -1 and are ignored. event01 hides the
        // open eyes with alpha 0 and event02 restores them with 1. The listener holds a plain
        // pointer to this layer, so the figure must not go on animating after the layer is gone.
        const std::string name = event.data ? event.data->name : std::string();
        const float alpha = name == "event01" ? 0.f : (name == "event02" ? 1.f : -1.f);
        if (alpha < 0) return;
        for (int id : {26, 27, 28})
            setSlotAlpha(skeleton, id, alpha);
    });
    addPersonAnimation(skeleton);
    skeleton->setAnimation(0, animation, true);
    return skeleton;
}

// The figure wears the present hair and the wished clothes. It belongs to the given parent and is
// not kept in skeleton_, so calls such as setYing do not reach it.
SkeletonAnimation* PersonLayer::createWishFigure(Node* parent, float scale) {
    SkeletonAnimation* figure = createDressSkeleton(parent, scale, "stand1");
    if (!figure) return nullptr;
    dressHair(figure);
    Player* p = player();
    // The two lists are parallel, tool and variant at the same index; taking the shorter length
    // keeps a mismatch from reading past the end.
    const size_t n = std::min(p->vecitemPool.size(), p->vecitemsubPool.size());
    for (size_t e = 0; e < n; ++e)
        onAnimationReplace(figure, p->vecitemsubPool[e]);
    return figure;
}

void PersonLayer::addPersonAnimation(SkeletonAnimation* skeleton) {
    Player* p = player();
    if (!p || !p->roleSpineList) return;
    for (const auto& [id, record] : p->roleSpineList->records()) {
        // Only records of scene 0 are body parts that depend on the customer. A picture that fails
        // to load leaves the skeleton's own one in place.
        if (record->Scene != 0) continue;
        Texture* texture = TextureCache::getInstance()->addImage(record->imageForRole(role_));
        if (texture) skeleton->setAttachmentTexture(record->BslotName, record->attachmentName, texture);
    }
}

void PersonLayer::dressHair(SkeletonAnimation* skeleton) {
    HairData* hair = hairData();
    for (int i = 0; i < HairData::SECTIONS; ++i) {
        Hair* record = hairRecord(hair->gethairid(i));
        if (record) onAnimationHairReplace(skeleton, record->Image, i);
    }
}

// Alpha 0 is how a garment or body part is taken off: the attachment stays in the slot and can be
// shown again without loading it.
void PersonLayer::setSlotAlpha(SkeletonAnimation* skeleton, int roleSpineId, float alpha) {
    RoleSpine* record = roleSpine(roleSpineId);
    if (!record || !skeleton) return;
    if (Slot* slot = skeleton->findSlot(record->BslotName))
        slot->setAlpha(alpha);
    else
        STAGE_LOG_WARN("renwu: no slot %s", record->BslotName.c_str());
}

void PersonLayer::setSlotPicture(SkeletonAnimation* skeleton, int roleSpineId, const std::string& image) {
    RoleSpine* record = roleSpine(roleSpineId);
    if (!record || !skeleton) return;
    Texture* texture = TextureCache::getInstance()->addImage(image);
    if (!texture) return;
    // The slot may have been hidden by an earlier garment or by onHidAnimation, so it is made
    // visible again. This happens after the texture check, so a failed load leaves the slot as it
    // was.
    setSlotAlpha(skeleton, roleSpineId, 1);
    skeleton->setAttachmentTexture(record->BslotName, record->attachmentName, texture);
}

void PersonLayer::onAnimationReplace(SkeletonAnimation* skeleton, int variantId) {
    wear(skeleton, variantId, 0);
}

// SpineType 1 is a plain set, which puts on its pieces and has no picture of its own. Type 3 puts
// on its pieces and then its own pictures, which win in shared slots. Other types only use their
// own pictures.
void PersonLayer::wear(SkeletonAnimation* skeleton, int variantId, int depth) {
    ItemSubMenu* v = variant(variantId);
    if (!v || !skeleton) return;
    // Outfits list their pieces; a table whose outfits list each other must not loop for ever.
    constexpr int MAX_OUTFIT_DEPTH = 4;
    // Depth starts at 0, so levels 0 to 4 are worn and a piece at depth 5 is refused. The limit
    // ends a cycle, while pieces already put on stay.
    if (depth > MAX_OUTFIT_DEPTH) {
        STAGE_LOG_WARN("ItemSubMenu.json: outfit %d nests too deep", variantId);
        return;
    }
    if (v->SpineType == 1 || v->SpineType == 3) {
        for (int sub : v->SubId)
            wear(skeleton, sub, depth + 1);
        if (v->SpineType == 1) return;
    }
    for (int id : v->SpineID)
        setSlotPicture(skeleton, id, v->Image);
    // Hiding comes last so that it wins over what was just put on: a slot covered by this garment
    // disappears even if one of its pieces filled it.
    for (int id : v->SpineIDHid) {
        // A -1 ends the list, and entries after it are not read.
        if (id == -1) break;
        setSlotAlpha(skeleton, id, 0);
    }
}

// Takes off whatever the tool may have put on. It does not ask which variant is worn but hides the
// slots of all of them, for type 3 including their direct pieces. Slots those garments had hidden
// through SpineIDHid are not brought back here.
void PersonLayer::onHidAnimation(int toolId) {
    Item* item = tool(toolId);
    if (!item || !skeleton_) return;
    for (int id : item->IconResID) {
        if (id == NO_ACCESSORY) continue;
        ItemSubMenu* v = variant(id);
        if (!v) continue;
        for (int slot : v->SpineID)
            setSlotAlpha(skeleton_, slot, 0);
        if (v->SpineType != 3) continue;
        for (int sub : v->SubId)
            if (ItemSubMenu* s = variant(sub))
                for (int slot : s->SpineID)
                    setSlotAlpha(skeleton_, slot, 0);
    }
}

// The caller chooses the picture, but the colour is read from the section's current record, so
// that record must be up to date before this call.
void PersonLayer::onAnimationHairReplace(SkeletonAnimation* skeleton, const std::string& image, int section) {
    RoleSpine* record = roleSpine(ROLE_SPINE_HAIR + section);
    if (!record || !skeleton) return;
    Slot* slot = skeleton->findSlot(record->BslotName);
    if (!slot) {
        STAGE_LOG_WARN("renwu: no slot %s", record->BslotName.c_str());
        return;
    }
    const Color3B c = sectionColour(hairData()->readhair(section));
    // Slot colours run from 0 to 1, so a channel of 51 becomes 0.2. Alpha is left alone.
    slot->color.r = c.r / 255.f;
    slot->color.g = c.g / 255.f;
    slot->color.b = c.b / 255.f;
    if (Texture* texture = TextureCache::getInstance()->addImage(image))
        skeleton->setAttachmentTexture(record->BslotName, record->attachmentName, texture);
}

// Makes a new makeup or dress wish with at most one variant for each pool entry. The old wish and
// the saved item state are reset first, so a missing pool record or another room ends with an
// empty wish rather than the last customer's.
void PersonLayer::AssignmentSystem() {
    Player* p = player();
    p->initsubItem();
    p->initsubItemStatus();
    p->vecitemPool.clear();
    p->vecitemsubPool.clear();
    scratchTools_.clear();
    scratchVariants_.clear();
    RandomData* pools = p->randomDataList ? p->randomDataList->getRandomDataByID(0) : nullptr;
    if (!pools) {
        STAGE_LOG_WARN("RandomData.json: no record 0");
        return;
    }
    const int level = roleLevel();
    const std::vector<int>* pool = nullptr;
    if (room_ == ERoom_Makeup)
        pool = &pools->MakeupPool;
    else if (room_ == ERoom_Dress)
        pool = level < 20 ? &pools->DressPool : &pools->DressPooltao;
    if (!pool) return;
    // Variants that are never wished for, whatever the level; 169 is NO_ACCESSORY.
    static constexpr int kNeverWished[] = {65, 97, 105, 108, 113, 169};
    for (int t : *pool) {
        Item* item = tool(t);
        // Two locks apply: the tool itself must be unlocked, and below each variant is tested
        // against its own level.
        if (!item || item->UnlockLevel > level) continue;
        std::vector<int> candidates;
        for (int id : item->IconResID) {
            if (std::find(std::begin(kNeverWished), std::end(kNeverWished), id) != std::end(kNeverWished))
                continue;
            if (ItemSubMenu* v = variant(id); v && v->LockLeve <= level) candidates.push_back(id);
        }
        // A tool with nothing left to wish for stays out of the wish.
        if (candidates.empty()) continue;
        // Tool and variant are appended together, which keeps both lists the same length and lets
        // index e join a tool to its wished variant.
        scratchTools_.push_back(t);
        scratchVariants_.push_back(
            candidates[static_cast<size_t>(pickIndex(static_cast<int>(candidates.size())))]);
    }
    p->vecitemPool = scratchTools_;
    p->vecitemsubPool = scratchVariants_;
}

// ---------------------------------------------------------------- the wish bubble

Node* PersonLayer::portrait(Node* holder) {
    // The portrait is built once per holder and found again by its tag. A later call returns it as
    // it is, so callers set hair and makeup on it each time.
    if (!holder) return nullptr;
    Node* existing = holder->getChildByTag(TAG_PORTRAIT);
    if (existing) return existing;
    Node* picture = formlayout::load("person_task.csb");
    if (!picture) return nullptr;
    picture->setScale(0.35f);
    holder->addChild(picture, 0, TAG_PORTRAIT);
    Player* p = player();
    Role* role = p && p->roleList ? p->roleList->getRoleByID(role_) : nullptr;
    if (auto* girl = dynamic_cast<Sprite*>(formlayout::child(picture, "girl_1")); girl && role)
        girl->setTexture(role->Body_up);
    return picture;
}

// A null node, or one that is not a widget, stays untouchable without a message.
void PersonLayer::listenForTask(Node* picture) {
    auto* widget = dynamic_cast<ui::Widget*>(picture);
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) {
        onTaskTouchListener(sender, static_cast<int>(type));
    });
}

void PersonLayer::onTaskTouchListener(Ref*, int touchType) {
    // Reacts to the start of a touch only; otherwise the move and end of the same tap would each
    // open another form.
    if (touchType != static_cast<int>(ui::TouchEventType::BEGAN)) return;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (Form* task = UIFactory::getInstance()->showTaskForm(); task && scene) scene->addChild(task, 10);
}

// Fills the bubble from the wished hair, so it must run after the wish has been made or kept. A
// missing portrait still leaves the bubble visible and tappable.
void PersonLayer::addHairMonsterstask() {
    if (!hairWish_) return;
    hairWish_->setVisible(true);
    if (dressWish_) dressWish_->setVisible(false);
    Node* picture = portrait(formlayout::child(hairWish_, "Panel_task_pos"));
    listenForTask(hairWish_);
    if (!picture) return;
    // The portrait has the same two garments as the figure. In the hair room the top is hidden so
    // that the cape is seen; the makeup bubble does the opposite.
    if (Node* top = formlayout::child(picture, "shang")) top->setVisible(false);
    HairData* hair = hairData();
    for (int i = 0; i < HairData::SECTIONS; ++i) {
        const std::string name = "hair" + std::to_string(i + 1);
        auto* sprite = dynamic_cast<Sprite*>(formlayout::child(picture, name));
        if (!sprite) continue;
        // Here the wished hair is shown, through getbiaoid and readBiaohair. The makeup and dress
        // bubbles show the present hair instead, since hair is no longer part of the wish there.
        if (Hair* record = hairRecord(hair->getbiaoid(i))) sprite->setTexture(record->Image);
        sprite->setColor(sectionColour(hair->readBiaohair(i)));
    }
    auto* accessory = dynamic_cast<Sprite*>(formlayout::child(picture, "Image_tou"));
    if (!accessory) return;
    // A value of -1 means no accessory is wished for. An id unknown to the table is treated the
    // same way and hides the sprite.
    ItemSubMenu* wished = hair->targetAccessory != -1 ? variant(hair->targetAccessory) : nullptr;
    accessory->setVisible(wished != nullptr);
    if (wished) accessory->setTexture(wished->Image);
}

namespace {
// Shows `image` in a holder's child of that tag, creating it once.
void showInHolder(Node* holder, int tag, const std::string& image) {
    if (!holder) return;
    // A sprite from an earlier wish is reused with the new picture, so repeated calls do not pile
    // up children.
    auto* sprite = dynamic_cast<Sprite*>(holder->getChildByTag(tag));
    if (sprite) {
        sprite->setTexture(image);
        return;
    }
    sprite = Sprite::create(image);
    if (sprite) holder->addChild(sprite, 0, tag);
}
} // namespace

void PersonLayer::addMakeupMonsterstask() {
    if (!makeupWish_) return;
    makeupWish_->setVisible(true);
    if (hairWish_) hairWish_->setVisible(false);
    if (dressWish_) dressWish_->setVisible(false);
    Node* picture = portrait(formlayout::child(makeupWish_, "Panel_task_pos"));
    listenForTask(makeupWish_);
    if (!picture) return;
    // Leaves the normal top visible, matching the figure in the makeup room.
    if (Node* cape = formlayout::child(picture, "shang_0")) cape->setVisible(false);
    HairData* hair = hairData();
    for (int i = 0; i < HairData::SECTIONS; ++i) {
        auto* sprite = dynamic_cast<Sprite*>(formlayout::child(picture, "hair" + std::to_string(i + 1)));
        if (!sprite) continue;
        if (Hair* record = hairRecord(hair->gethairid(i))) sprite->setTexture(record->Image);
        sprite->setColor(sectionColour(hair->readhair(i)));
    }
    const size_t n = std::min(player()->vecitemPool.size(), player()->vecitemsubPool.size());
    for (size_t e = 0; e < n; ++e) {
        const int t = player()->vecitemPool[e];
        ItemSubMenu* v = variant(player()->vecitemsubPool[e]);
        if (!v) continue;
        // Tool 26 changes both eyes, which are two named sprites, so it is handled apart from the
        // tools that have a single picture.
        if (t == 26) {
            for (const char* eye : {"makeup_eye_left", "makeup_eye_right"})
                if (auto* s = dynamic_cast<Sprite*>(formlayout::child(picture, eye))) s->setTexture(v->Image);
            continue;
        }
        // The sprite is found by tool id: tool 20 uses Image_20. It is also made visible, as a
        // layout may keep makeup hidden until it is wished for.
        if (auto* s = dynamic_cast<Sprite*>(formlayout::child(picture, "Image_" + std::to_string(t)))) {
            s->setTexture(v->Image);
            s->setVisible(true);
        }
        // Tools 24 and 20 are shown a second time, in a panel of their own beside the portrait.
        if (t == 24) showInHolder(formlayout::child(makeupWish_, "Panel_task_jie"), TAG_EYELINER, v->Image);
        if (t == 20) showInHolder(formlayout::child(makeupWish_, "Panel_task_xian"), TAG_BLUSH, v->Image);
    }
}

void PersonLayer::addDressMonsterstask() {
    if (!dressWish_) return;
    dressWish_->setVisible(true);
    if (hairWish_) hairWish_->setVisible(false);
    listenForTask(dressWish_);
    Node* holder = formlayout::child(dressWish_, "Panel_task_0");
    if (!holder) return;
    // The small figure is created once and reused. It is built directly rather than with
    // createDressSkeleton, so it gets no shadow and no blink listener.
    if (!wishSkeleton_) {
        wishSkeleton_ =
            SkeletonAnimation::create("res/person/spine/renwu.json", "res/person/spine/renwu.atlas", 0.4f);
        if (!wishSkeleton_) return;
        holder->addChild(wishSkeleton_, 0, TAG_PORTRAIT);
        wishSkeleton_->setAnimation(0, "stand1", true);
    }
    addPersonAnimation(wishSkeleton_);
    dressHair(wishSkeleton_);
    const size_t n = std::min(player()->vecitemPool.size(), player()->vecitemsubPool.size());
    for (size_t e = 0; e < n; ++e) {
        onAnimationReplace(wishSkeleton_, player()->vecitemsubPool[e]);
        ItemSubMenu* v = variant(player()->vecitemsubPool[e]);
        if (!v) continue;
        // Tools 38 and 37 are worn by the small figure like the others and also shown separately,
        // using the variant's icon instead of the picture it is worn with.
        if (player()->vecitemPool[e] == 38)
            showInHolder(formlayout::child(dressWish_, "Panel_lian"), TAG_NECKLACE, v->Icon);
        if (player()->vecitemPool[e] == 37)
            showInHolder(formlayout::child(dressWish_, "Panel_huan"), TAG_EARRINGS, v->Icon);
    }
}

// ---------------------------------------------------------------- hair wishes

void PersonLayer::randomBiaoHairFirst() {
    // For callers that only need the wish stored in the hair data; the five values are dropped.
    int d, l, s, c, k;
    randomBiaoHairFirst(d, l, s, c, k);
}

void PersonLayer::randomBiaoHairData() {
    int d, l, s, c, k;
    randomBiaoHairData(d, l, s, c, k);
}

// The beginner's wish: each section keeps its present length or goes shorter, so cutting is enough
// to fulfil it. The five outputs describe the last section and stay unset when there are no
// sections.
void PersonLayer::randomBiaoHairFirst(int& direction, int& length, int& style, int& curl, int& colour) {
    HairData* hair = hairData();
    const int sections = std::min<int>(HairData::SECTIONS, static_cast<int>(hair->current.size()));
    for (int i = 0; i < sections; ++i) {
        const int now = hair->current[static_cast<size_t>(i)][HAIR_LENGTH];
        // Hair already at length 1 cannot be cut further, so 1 is wished for. With length 3 the
        // draw is random(1, 3).
        hair->savehairbiaotype(i, HAIR_LENGTH, now <= 1 ? 1 : random(1, now));
    }
    for (int i = 0; i < sections; ++i) {
        // Called after the section's wished length has been saved and before its attributes are
        // read back; keep this order.
        hair->IntdatabiaoID(i);
        const std::vector<int> wished = hair->readBiaohair(i);
        direction = wished[HAIR_DIRECTION];
        length = wished[HAIR_LENGTH];
        style = wished[HAIR_TYPE];
        curl = wished[HAIR_DABO];
        colour = wished[HAIR_COLOR];
    }
    hair->targetAccessory = -1;
    hair->currentAccessory = -1;
}

// Makes the full wish in three steps: accessory, colour, then a hairstyle for each section. As in
// the simple version, the outputs describe the last section and are not written if there is none.
void PersonLayer::randomBiaoHairData(int& direction, int& length, int& style, int& curl, int& colour) {
    HairData* hair = hairData();
    const int level = roleLevel();
    const int sections = std::min<int>(HairData::SECTIONS, static_cast<int>(hair->target.size()));

    hair->targetAccessory = -1;
    if (level >= 22) {
        std::vector<int> kept = unlockedVariants(HAIR_ACCESSORY_TOOL, level);
        // The first unlocked entry is taken out before the draw, so it is never wished for.
        if (!kept.empty()) kept.erase(kept.begin());
        const int m = static_cast<int>(kept.size());
        // The last entry is never wished for; with nothing left there is no accessory wish.
        if (m > 0) {
            // With m = 4 entries left the index is int(u * 3), which is 0 to 2. With m = 1 it is
            // 0, so a single remaining entry is taken.
            const int at = std::min(m - 1, static_cast<int>(rand_0_1() * static_cast<float>(m - 1)));
            hair->targetAccessory = kept[static_cast<size_t>(at)];
        }
    }
    hair->currentAccessory = -1;

    if (level > 18) {
        const int n = static_cast<int>(unlockedVariants(DYE_TOOL, level).size());
        for (int i = 0; i < sections; ++i) {
            // Each section draws its own colour, so mixed colours are possible. With n = 6
            // unlocked dyes the index runs from 0 to 4; with one dye or none it is 0. Up to level
            // 18 this step is skipped and the stored wish colours stay.
            const int c = n > 0 ? static_cast<int>(rand_0_1() * static_cast<float>(n - 1)) : 0;
            hair->savehairbiaotype(i, HAIR_COLOR, c);
        }
    }

    // Indexed by direction 1 to 3, with entry 0 left empty so that no offset is needed. The range
    // tests on Direction below also protect this array.
    std::vector<Hair*> byDirection[4];
    if (const auto* records = player()->hairList ? player()->hairList->group(0) : nullptr)
        for (const auto& record : *records)
            if (record->ID >= 1 && record->ID <= 119 && record->LeveUnlock <= level &&
                record->Direction >= 1 && record->Direction <= 3)
                byDirection[record->Direction].push_back(record.get());
    // Which direction of hair fits each section: 0 and 1 take direction 3, 2 and 3 take direction
    // 2, and 4 takes direction 1. A wrong pairing would wish for hair made for another part of the
    // head.
    static constexpr int kSectionDirection[HairData::SECTIONS] = {3, 3, 2, 2, 1};
    for (int i = 0; i < sections; ++i) {
        const auto& pool = byDirection[kSectionDirection[i]];
        // With nothing unlocked for this direction the section keeps the wish it had, and the
        // other sections are still drawn.
        if (pool.empty()) {
            STAGE_LOG_WARN("Hair.json: no unlocked hair of direction %d", kSectionDirection[i]);
            continue;
        }
        Hair* pick = pool[static_cast<size_t>(pickIndex(static_cast<int>(pool.size())))];
        hair->setbiaoid(i, pick->ID);
        // The attributes are stored along with the id so that both describe the same hair. Colour
        // is not passed, as it was settled in the step above.
        hair->saveBiaohairAttribute(i, pick->type, pick->length, pick->Direction, pick->UnDabo);
    }
    if (sections > 0) {
        const std::vector<int> wished = hair->readBiaohair(sections - 1);
        direction = wished[HAIR_DIRECTION];
        length = wished[HAIR_LENGTH];
        style = wished[HAIR_TYPE];
        curl = wished[HAIR_DABO];
        colour = wished[HAIR_COLOR];
    }
}

int PersonLayer::randchuhair() {
    // Returns 0 when there is no pool to draw from, so callers receive a number in any case.
    Player* p = player();
    RandomData* pools = p && p->randomDataList ? p->randomDataList->getRandomDataByID(0) : nullptr;
    if (!pools || pools->HairChuPool.empty()) return 0;
    return pools->HairChuPool[static_cast<size_t>(pickIndex(static_cast<int>(pools->HairChuPool.size())))];
}

// One id per section, each drawn on its own, so the same id can occur more than once.
std::vector<int> PersonLayer::randomChuAllData() {
    std::vector<int> ids;
    for (int i = 0; i < HairData::SECTIONS; ++i)
        ids.push_back(randchuhair());
    return ids;
}

// Puts the customer back to her initial hair in one common colour, on screen and in the record. A
// section whose initial hair is unknown is skipped entirely and keeps its present state.
void PersonLayer::PersonHair() {
    HairData* hair = hairData();
    const Color3B colour = HairData::hairColor(hair->colour);
    for (int i = 0; i < HairData::SECTIONS && i < static_cast<int>(hair->current.size()); ++i) {
        Hair* record = hairRecord(hair->getinitialid(i));
        if (!record) continue;
        if (i < static_cast<int>(hair_.size())) {
            hair_[static_cast<size_t>(i)]->setTexture(record->Image);
            hair_[static_cast<size_t>(i)]->setColor(colour);
        }
        if (dirt_[0]) dirt_[0]->setColor(colour);
        // Direction is kept from the section's current attributes, while type, length and curl
        // come from the initial hair.
        const int direction = hair->current[static_cast<size_t>(i)][HAIR_DIRECTION];
        hair->savehairAttribute(i, record->type, record->length, direction, record->UnDabo);
        hair->savehairtype(i, HAIR_COLOR, hair->colour);
        // Called last, once all attributes of the section, colour included, have been saved.
        hair->IntdatahairID(i);
    }
}

// Applies a tool to one section, the one held in hairScratch, which must be set before the call.
// Cutting and styling tools change the shape, the dye only the colour, and the accessory tool only
// the record. Other tools change nothing.
void PersonLayer::applyHairTool(int toolId, int variantId) {
    Player* p = player();
    HairData* hair = p->hairData;
    const int s = p->hairScratch;
    std::vector<int> now = hair->readhair(s);
    // An incomplete attribute list ends the call before anything is saved, because the code below
    // reads entries up to the colour.
    if (now.size() <= HAIR_COLOR) return;
    if (tooltable::of(toolId).kind == ToolKind::XiuHair) {
        const std::vector<int> next = HairData::editedAttributes(toolId, now);
        hair->savehairAttribute(s, next[HAIR_TYPE], next[HAIR_LENGTH], next[HAIR_DIRECTION], next[HAIR_DABO]);
        // Has to stand between saving the attributes and gethairid, so that the picture shown
        // belongs to the edited hair.
        hair->IntdatahairID(s);
        showHair(s, hair->gethairid(s), next[HAIR_COLOR]);
        return;
    }
    if (toolId == DYE_TOOL) {
        ItemSubMenu* dye = variant(variantId);
        if (!dye) return;
        hair->savehairtype(s, HAIR_COLOR, dye->TextureResType);
        // The picture is looked up from type, direction, length and curl, none of which dyeing
        // changes, so the values read before the save still hold. If no hair matches, the old
        // picture stays and is still coloured.
        const Hair* record = p->hairList ? p->hairList->gethairs(now[HAIR_TYPE], now[HAIR_DIRECTION],
                                                                 now[HAIR_LENGTH], now[HAIR_DABO])
                                         : nullptr;
        if (!record) STAGE_LOG_WARN("Hair.json: no hair for section %d", s);
        if (s < static_cast<int>(hair_.size())) {
            if (record) hair_[static_cast<size_t>(s)]->setTexture(record->Image);
            hair_[static_cast<size_t>(s)]->setColor(HairData::hairColor(dye->TextureResType));
        }
        return;
    }
    // Stored as -1 for none, the same value targetAccessory uses, so the worn and the wished
    // accessory can be compared directly.
    if (toolId == HAIR_ACCESSORY_TOOL) hair->currentAccessory = variantId == NO_ACCESSORY ? -1 : variantId;
}

// ---------------------------------------------------------------- problems

std::vector<PersonLayer::Placement> PersonLayer::problemPlacements(int room) const {
    // Only decides which problems appear and on which panel, without creating any;
    // addMonstersToPerson does that from this list. A room without problems gives an empty list.
    std::vector<Placement> out;
    Player* p = player();
    if (!p || !p->monsterList) return out;
    MonsterList::TypeMap* kinds = p->monsterList->getMonsterType(room);
    if (!kinds) return out;
    const bool freePlay = p->freePlay == 1;
    const std::vector<int> front = p->hairData->readhair(0);
    const int length = front.size() > HAIR_LENGTH ? front[HAIR_LENGTH] : 0;
    for (auto& [kind, records] : *kinds) {
        // Free play leaves out kind 3 altogether.
        if (freePlay && kind == 3) continue;
        for (const auto& record : records) {
            if (p->customerWorkedOn) {
                // For a customer already worked on, only kinds above 7 come back, so 8 is placed
                // and 7 is not. They go on the face panel whatever their AddType.
                if (kind > 7) out.push_back({record.get(), "Panel_monst"});
                continue;
            }
            if (kind == 0) {
                // Foam exists in versions for different hair lengths, and ProcessId lists the
                // lengths a record fits. With hair of length 2 a record listing 1 and 2 is placed
                // once, one listing only 3 not at all.
                for (int process : record->ProcessId)
                    if (process == length) out.push_back({record.get(), "Panel_monst"});
                continue;
            }
            out.push_back({record.get(), record->AddType != 0 ? "Panel_monst" : "Panel_monst_fashi"});
        }
    }
    return out;
}

// Creates the listed problems and hands them to their panels. The panels own them; the returned
// pointers are for the caller's use only while the panels keep them.
std::vector<MonsterBase*> PersonLayer::addMonstersToPerson(int room) {
    std::vector<MonsterBase*> placed;
    for (const Placement& place : problemPlacements(room)) {
        Node* panel = place.panel == "Panel_monst" ? face_ : hairPanel_;
        if (!panel) continue;
        MonsterBase* problem = MonsterFactory::getInstance()->Create(place.record);
        // The factory may make nothing for a record, for instance for EMonster_None. Such a record
        // is left out, so the result can be shorter than the list and holds no nulls.
        if (!problem) continue;
        // The position counts from the panel's own origin, so the problems move along with the
        // panel.
        problem->setPosition(place.record->Pos);
        problem->setVisible(true);
        panel->addChild(problem, place.record->Zorder);
        placed.push_back(problem);
    }
    return placed;
}
