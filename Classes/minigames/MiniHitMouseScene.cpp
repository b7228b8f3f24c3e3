/*
 * Plays the hit-the-mouse game, with the numbers and the lane and wave planning taken from
 * hitmouse. The constructor loads the sheet and armature, init builds the screen, and startGame
 * runs the countdown before it starts a clock tick and a wave timer. Each wave adds mice to
 * pauseNodes, the pool shared with the base layer, and gives each a run to follow. A tap knocks
 * out running mice in the struck lane, while a mouse that finishes its run costs seconds; both
 * ways end in removeMouse.
 */
#include "minigames/MiniHitMouseScene.h"

#include "minigames/MiniGTools.h"
#include "stage/armature/Armature.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/core/Touch.h"
#include "stage/particles/ParticleBatchNode.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Widget.h"

#include <algorithm>
#include <cstdio>

using namespace stage;

namespace {

const char* const kSheet = "HitMouse/hitmouse.plist";
const char* const kArmatureFile = "HitMouse/HitMouseAni.json";
// The key under which the data from kArmatureFile is looked up. The hammer and the mice are all
// made from this one armature and differ in the animation they play.
const char* const kArmature = "HitMouseAni";
const char* const kBurst = "HitMouse/effect_dalaoshu_bao_add.plist";
const char* const kStars = "HitMouse/effect_dalaoshu_star.plist";
// The sky above the houses on a window taller than 2:3.
const char* const kSky = "HitMouse/hitmouse_sky.png";
// Mice are ordered among the children of the play panel, the other three among the children of
// this layer. The layout's root is added at 0, so hammer, particles and flying pictures are drawn
// over the whole of it.
constexpr int Z_MOUSE = 3;
constexpr int Z_HAMMER = 8;
constexpr int Z_PARTICLES = 9;
constexpr int Z_FLYING = 10;

} // namespace

Scene* MiniHitMouseScene::createScene() {
    Scene* scene = Scene::create();
    // When the layer cannot be created the scene comes back empty, not null.
    if (MiniHitMouseScene* layer = create()) scene->addChild(layer);
    return scene;
}

MiniHitMouseScene* MiniHitMouseScene::create() {
    auto* layer = new MiniHitMouseScene();
    if (!layer->init()) {
        // The layer has not been autoreleased yet, so this drops the only reference, the one from
        // new.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MiniHitMouseScene::MiniHitMouseScene() {
    gameIndex = hitmouse::GAME_INDEX;
    // Has to happen before init, which asks for the armature data and builds the hammer from it.
    preLoadResource();
}

MiniHitMouseScene::~MiniHitMouseScene() {
    usedLanes.clear();
    // Does nothing in this class, so the sheet and armature are not taken out of the shared caches
    // here.
    unloadResource();
    stopSoundsUnlessReplaced();
}

void MiniHitMouseScene::preLoadResource() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder_ + kSheet);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(folder_ + kArmatureFile);
}

bool MiniHitMouseScene::init() {
    // A damaged armature file has already said so when it was read: the game cannot be played.
    if (!MiniBaseLayer::init() || !ArmatureDataManager::getInstance()->getArmatureData(kArmature))
        return false;
    createUI();
    // createUI returns nothing, so the hammer stands for its success: it stays null when the
    // layout is missing as well as when the armature cannot be made.
    return hammer != nullptr;
}

// The steps build on each other: the field height comes first, because the houses and hammer are
// placed by it, and the labels are found before startGame writes to them. An early return leaves
// the hammer null, and init then fails.
void MiniHitMouseScene::createUI() {
    const Size win = Director::getInstance()->getWinSize();
    Node* root = ui::LayoutReader::createNode(folder_ + "Mini_Game_HitMouse.json");
    if (!root) return;
    addChild(root, 0);
    playPanel = root->findChildByName("Panel_Game");
    layOutTopBar(root);
    Node* house = root->findChildByName("Image_House");
    Node* bg = root->findChildByName("Image_Bg");
    if (bg) {
        // Only the width is stretched, so the field keeps its drawn height, and that height can
        // serve as the measure for the runs.
        bg->setScaleX(win.width / bg->getContentSize().width);
        fieldHeight = bg->getContentSize().height;
    }
    if (house) {
        // The houses keep their drawn shape and stand on the field; a tall window's sky above
        // them is the sky picture (it carries on the houses' sky and clouds) and past it the plain
        // top row of that picture.
        minilayout::spanWidthUniformly(house);
        // With a field of 700 and houses 200 high at scale 1.5, the top is at 1000. That value is
        // set as the node's y, so the houses stand on the field only if the node is anchored at
        // its top edge.
        const float houseTop = fieldHeight + house->getContentSize().height * house->getScaleY();
        house->setPositionY(houseTop);
        if (houseTop < win.height && house->getParent())
            if (Sprite* sky = Sprite::create(folder_ + kSky)) {
                sky->setAnchorPoint(Vec2::ZERO);
                sky->setPosition(0, houseTop);
                minilayout::spanWidthUniformly(sky);
                house->getParent()->addChild(sky, house->getLocalZOrder());
                // With the houses' top at 1000 and a scaled sky of 150, this is 1150; a window
                // 1200 high leaves 50 to fill.
                const float skyTop = houseTop + sky->getContentSize().height * sky->getScaleY();
                minilayout::extendEdge(sky, minilayout::Edge::Top, win.height - skyTop);
            }
    }
    if (Node* line = root->findChildByName("Image_Line"))
        line->setScaleX(win.width / line->getContentSize().width);
    Node* board = root->findChildByName("Image_Board");
    if (board) board->setPositionX(win.width / 2);

    hammer = Armature::create(kArmature);
    if (!hammer) return;
    hammer->setPosition(win.width / 2, fieldHeight + 10);
    addChild(hammer, Z_HAMMER);
    hammer->playWithIndex(hitmouse::HAMMER_REST);

    // Runs after the board has been centred, since the lanes are laid out around its x. The scaled
    // width is passed, so the lanes match the board as it is seen.
    if (board)
        lanes =
            hitmouse::layoutLanes(board->getPositionX(), board->getContentSize().width * board->getScaleX());

    timeLabel = dynamic_cast<ui::TextAtlas*>(root->findChildByName("Label_Time"));
    coinLabel = dynamic_cast<ui::TextAtlas*>(root->findChildByName("Label_Coin"));
    if (auto* target = dynamic_cast<ui::TextAtlas*>(root->findChildByName("Label_Target")))
        target->setString(std::to_string(passScore()));

    auto batchFor = [this](const char* file) -> ParticleBatchNode* {
        // Made only to read its texture for the batch. A null batch is kept as it is, and hitCheck
        // then leaves that effect out.
        ParticleSystem* probe = ParticleSystem::create(folder_ + file);
        if (!probe) return nullptr;
        ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(probe->getTexture(), 500);
        addChild(batch, Z_PARTICLES);
        return batch;
    };
    burstBatch = batchFor(kBurst);
    starBatch = batchFor(kStars);

    listenToTouches([this](Touch* t, Event* e) { return onTouchBegan(t, e); });
    startGame();
}

void MiniHitMouseScene::startGame() {
    score = 0;
    waveCounter = 0;
    // No lane has been struck yet.
    struckLane = -1;
    remainingTime = hitmouse::GAME_SECONDS;
    refresh();
    // After the countdown the clock and the waves start.
    runCountdown(0, MUSIC_MOUSE_BG, [this] {
        // The first wave is called directly below so that it comes with the start of play and not
        // one WAVE_INTERVAL later.
        schedule([this](float dt) { tick(dt); }, 1.0f, "tick");
        schedule([this](float dt) { createMouseWave(dt); }, hitmouse::WAVE_INTERVAL, "wave");
        createMouseWave(0);
    });
}

void MiniHitMouseScene::tick(float) {
    // Escaped mice also take time, so the clock may already be at 0 between two ticks. Holding it
    // at 0 lets the exact test below still match on the next tick, which is where the game ends.
    remainingTime = std::max(0, remainingTime - 1);
    refresh();
    if (remainingTime == 0) {
        // Both timers stop before the panel opens, so it is shown once and no new wave starts
        // behind it.
        unschedule("tick");
        unschedule("wave");
        showGameOverPanel();
    }
}

void MiniHitMouseScene::refresh() {
    if (timeLabel) timeLabel->setString(MiniGTools::intToTime(remainingTime));
    if (coinLabel) coinLabel->setString(std::to_string(score));
}

void MiniHitMouseScene::createMouseWave(float) {
    if (!playPanel) return;
    // Holds the lanes of the latest wave only.
    usedLanes.clear();
    for (const hitmouse::WaveMouse& m : hitmouse::planWave(waveCounter, fieldHeight, drawRandom)) {
        usedLanes.push_back(m.lane);
        Mouse* mouse = addMouse(m.kind, Vec2(lanes.centre[m.lane], hitmouse::START_Y));
        if (!mouse) continue;
        std::vector<FiniteTimeAction*> run;
        // A mouse without a delay starts on its first leg straight away.
        if (m.delay > 0) run.push_back(DelayTime::create(m.delay));
        for (const hitmouse::RunLeg& leg : hitmouse::runLegs(m, fieldHeight, lanes.width))
            run.push_back(MoveBy::create(leg.seconds, Vec2(leg.dx, leg.dy)));
        // Last in the sequence, so it runs only when all legs are done. hitCheck stops the mouse's
        // actions, and this call with them, so a knocked-out mouse cannot also escape.
        run.push_back(CallFunc::create([this, mouse] { onMouseFinishAction(mouse); }));
        mouse->runAction(Sequence::create(run));
    }
    ++waveCounter;
}

Mouse* MiniHitMouseScene::addMouse(MOUSE kind, Vec2 at) {
    Mouse* mouse = playPanel ? Mouse::create(kArmature, kind) : nullptr;
    if (!mouse) return nullptr;
    mouse->playRunAnimation();
    mouse->setPosition(at);
    playPanel->addChild(mouse, Z_MOUSE);
    // The pool holds plain pointers and the panel owns the node, so a mouse has to leave both
    // together, as removeMouse does.
    pauseNodes.push_back(mouse);
    return mouse;
}

bool MiniHitMouseScene::onTouchBegan(Touch* touch, Event*) {
    const float x = touch->getLocation().x;
    const int lane = hitmouse::laneAt(lanes, x);
    // A tap beside the lanes leaves the hammer and the last struck lane as they were. Only x
    // decides: a tap at any height strikes the lane.
    if (lane < 0) return true;
    struckLane = lane;
    if (hammer) hammer->setPositionX(lanes.centre[lane]);
    hitCheck();
    return true;
}

// Needs struckLane to be a real lane, since it indexes the sounds and the strike bands;
// onTouchBegan sets it just before the call.
void MiniHitMouseScene::hitCheck() {
    static constexpr EFFECT_MUSIC kLaneSounds[hitmouse::LANES] = {EFFECT_HIT1, EFFECT_HIT2, EFFECT_HIT3,
                                                                  EFFECT_HIT4};
    if (hammer) {
        hammer->playWithIndex(hitmouse::HAMMER_STRIKE);
        // The callback stays on the hammer, so each strike that plays to its end leads back to the
        // resting animation.
        hammer->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string&) {
            if (type == MovementEventType::Complete) a->playWithIndex(hitmouse::HAMMER_REST);
        });
    }
    MiniGTools* tools = MiniGTools::getInstance();
    const Rect strike = lanes.strike[struckLane];
    // Last first, as the pool grows: a copy, since knocking out changes nothing in it until later.
    const std::vector<Node*> pool(pauseNodes.begin(), pauseNodes.end());
    for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
        auto* mouse = dynamic_cast<Mouse*>(*it);
        // A knocked-out mouse stays in the pool until its animation ends; the state test keeps a
        // second tap from paying for it again.
        if (!mouse || mouse->getState() != MOUSE_RUNNING) continue;
        if (!mouse->collisionRect().intersectsRect(strike)) {
            tools->playEffect(kLaneSounds[struckLane], false);
            continue;
        }
        // The run is stopped first, so the mouse stays where it was hit while the knock-out
        // animation plays.
        mouse->stopAllActions();
        mouse->setState(MOUSE_KNOCKED_OUT);
        mouse->playKnockOutAnimation();
        // Removal waits for this animation to complete, which is when movementCallback takes the
        // mouse away.
        mouse->setMovementEventCallFunc([this](Armature* a, MovementEventType type, const std::string& name) {
            movementCallback(a, type, name);
        });
        tools->playEffect(EFFECT_HIT_MOUSE, false);
        // The mouse's position is relative to the play panel, while the effects and stars are
        // added outside it, so the point is converted to world space.
        const Vec2 at = mouse->getParent()->convertToWorldSpace(mouse->getPosition());
        for (auto [batch, file] : {std::pair{burstBatch, kBurst}, std::pair{starBatch, kStars}}) {
            if (!batch) continue;
            if (ParticleSystem* p = ParticleSystem::create(folder_ + file)) {
                p->setAutoRemoveOnFinish(true);
                p->setPosition(at);
                batch->addChild(p);
            }
        }
        tools->playEffect(EFFECT_COIN2, false);
        // One star for each coin the kind is worth, all leaving from the same point.
        for (int i = 0; i < hitmouse::KINDS[mouse->getMouse()].coins; ++i)
            flyStar(at, 0);
    }
}

void MiniHitMouseScene::flyStar(Vec2 from, float) {
    Sprite* star = Sprite::create(folder_ + "Common/ui_minigame_floor_stars.png");
    if (!star) return;
    star->setPosition(from);
    addChild(star, Z_FLYING);
    // Without a coin label the star's flight ends where it began.
    star->runAction(Sequence::create(starFlight(coinLabel ? MiniGTools::toWorldPoint(coinLabel) : from)));
}

void MiniHitMouseScene::movementCallback(Armature* armature, MovementEventType type, const std::string&) {
    if (type == MovementEventType::Complete) removeMouse(armature);
}

void MiniHitMouseScene::onMouseFinishAction(Node* sender) {
    auto* mouse = dynamic_cast<Mouse*>(sender);
    if (!mouse) return;
    MiniGTools::getInstance()->playEffect(EFFECT_ESCAPE, false);
    const hitmouse::MouseKind& kind = hitmouse::KINDS[mouse->getMouse()];
    // Taken while the mouse still has a parent; removeMouse at the end of this method detaches it.
    const Vec2 at = mouse->getParent()->convertToWorldSpace(mouse->getPosition());
    if (Sprite* clock = Sprite::create(folder_ + "Common/mini_ui_info_time.png")) {
        // The clock is anchored at its right edge and its label at its left, so they meet near the
        // escape point. For a clock 50 wide the label starts at 55, a gap of 5.
        clock->setAnchorPoint(Vec2(1, 0.5f));
        clock->setPosition(at);
        addChild(clock, Z_FLYING);
        if (Sprite* label = Sprite::createWithSpriteFrameName(kind.escapeLabel)) {
            label->setAnchorPoint(Vec2(0, 0.5f));
            label->setPosition(1.1f * clock->getContentSize().width, 0.5f * clock->getContentSize().height);
            label->setScale(0.6f);
            clock->addChild(label);
        }
        const Vec2 target = timeLabel ? MiniGTools::toWorldPoint(timeLabel) : at;
        const int seconds = kind.escapeSeconds;
        // The seconds come off when the clock picture arrives, not when the mouse escapes: 0.3 s
        // of jump, 0.3 s of rest and 0.5 s of flight make 1.1 s.
        clock->runAction(Sequence::create(
            JumpBy::create(0.3f, Vec2(0, static_cast<float>(drawRandom() % 60 - 130)),
                           static_cast<float>(drawRandom() % 60 + 70), 1),
            DelayTime::create(0.3f), Spawn::create(MoveTo::create(0.5f, target), ScaleTo::create(0.5f, 0.2f)),
            CallFunc::create([this, seconds] {
                // With 3 seconds left and 5 to lose the clock stops at 0. The game is not ended
                // here; the next tick does that.
                remainingTime = std::max(0, remainingTime - seconds);
                refresh();
                MiniGTools::getInstance()->playEffect(EFFECT_DECREASE_TIME, false);
            }),
            RemoveSelf::create()));
    }
    removeMouse(mouse);
}

void MiniHitMouseScene::removeMouse(Node* sender) {
    // Detaching drops the parent's reference, and the call may come from the node's own action or
    // animation callback, so this reference keeps the node alive until the method returns.
    RefPtr<Node> keep(sender);
    pauseNodes.erase(std::remove(pauseNodes.begin(), pauseNodes.end(), sender), pauseNodes.end());
    sender->removeFromParentAndCleanup(true);
}

void MiniHitMouseScene::restartGame() {
    MiniBaseLayer::restartGame();
    // A restart builds a whole new layer, so no field has to be reset on this one.
    Director::getInstance()->replaceScene(createScene());
}

void MiniHitMouseScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
}
void MiniHitMouseScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
}

// Adds this game's fields to the base layer's text as JSON members. Mice that are knocked out but
// not yet removed are listed too, told apart by their state; positions are rounded to whole
// numbers.
std::string MiniHitMouseScene::dumpFields() const {
    std::string mice;
    for (Node* n : pauseNodes) {
        const auto* mouse = dynamic_cast<const Mouse*>(n);
        if (!mouse) continue;
        char one[128];
        std::snprintf(one, sizeof one, "%s{\"kind\": %d, \"state\": %d, \"x\": %.0f, \"y\": %.0f}",
                      mice.empty() ? "" : ", ", mouse->getMouse(), mouse->getState(), mouse->getPositionX(),
                      mouse->getPositionY());
        mice += one;
    }
    return MiniBaseLayer::dumpFields() + ", \"clock\": " + std::to_string(remainingTime) +
           ", \"wave\": " + std::to_string(waveCounter) + ", \"lane\": " + std::to_string(struckLane) +
           ", \"mice\": [" + mice + "]";
}
