/*
 * Runs a timed fishing game in which a hook on a swinging line is cast at passing fish. createUI
 * builds the scene and schedules tick; startGame adds the countdown, the clock and the fish waves.
 * gamePhase goes from countdown to ready, to casting on a touch, and back to ready through
 * backToReady, until the game-over phase, which backToReady leaves alone. The hook's x position
 * within the rope is the line's length: actions move the hook, and tick stretches the rope to
 * match and looks for a catch. Swimming fish are in pauseNodes, while a caught one leaves that
 * list and is held in hookedFish until it lands.
 */
#include "minigames/MiniFishingScene.h"

#include "minigames/Fish.h"
#include "minigames/FishingRules.h"
#include "minigames/MiniGTools.h"
#include "minigames/MiniGameCatalog.h"
#include "stage/core/Action.h"
#include "stage/core/Animate.h"
#include "stage/core/AnimationCache.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Random.h"
#include "stage/core/Scale9Sprite.h"
#include "stage/core/Scene.h"
#include "stage/particles/ParticleBatchNode.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/Texture.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace stage;

namespace {
constexpr float PI = 3.14159265358979323846f;
// The boat's place, and where on it the rod's tip and the catch basket are.
constexpr float BOAT_Y = 670;
// Both are offsets from the boat's lower left corner, which is its anchor point.
const Vec2 ROD_TIP(5, 165);
const Vec2 BASKET(188, 88);
// The line: a swing from 45 to 135 degrees (90 hangs straight down), the hook's reach.
constexpr float SWING_SECONDS = 2.5f;
// Reach and rest are hook positions along the rope. A full cast covers 700 units in 3 s, about 233
// a second, and takes as long to come back.
constexpr float CAST_REACH = 800;
constexpr float HOOK_REST = 100;
constexpr float CAST_SECONDS = 3;
constexpr float COUNTDOWN_STEP_SECONDS = 0.6f;

long randomDraw() {
    return stage::lrand48();
}
} // namespace

MiniFishingScene::MiniFishingScene() {
    gameIndex = MINI_GAME_FISHING;
    // createUI builds the boat and the hook from these sprite frames, so they have to be loaded
    // before init.
    preLoadResource();
}

MiniFishingScene::~MiniFishingScene() {
    unloadResource();
    stopSoundsUnlessReplaced();
    // createUI can fail before the listener is made, hence the check. The reference retained there
    // keeps the pointer valid for the removal, and the release here balances it.
    if (touchListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
}

Scene* MiniFishingScene::createScene() {
    Scene* scene = Scene::create();
    if (MiniFishingScene* layer = create()) scene->addChild(layer);
    return scene;
}

MiniFishingScene* MiniFishingScene::create() {
    auto* layer = new MiniFishingScene();
    if (!layer->init()) {
        // Not yet handed to the autorelease pool, so the layer is deleted directly. The destructor
        // then runs on a partly built layer.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MiniFishingScene::init() {
    return createUI();
}

Node* MiniFishingScene::getRope() const {
    return rope;
}

void MiniFishingScene::preLoadResource() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder_ + "Fishing/Fishing.plist");
    // releaseFish looks these two animations up by the same names for its overlays on the time
    // fish.
    MiniGTools::addAnimation("fish_ani_zengyi_", "ANI_ZENGYI", 99);
    MiniGTools::addAnimation("fish_ani_jianyi_", "ANI_JIANYI", 99);
}

bool MiniFishingScene::createUI() {
    layout = ui::LayoutReader::createNode(folder_ + "Mini_Game_Fishing.json");
    if (!layout) return false;
    addChild(layout, 0);
    const Size win = Director::getInstance()->getWinSize();

    Node* top = layout->findChildByName("Panel_Top");
    minilayout::putAtTop(top);
    minilayout::spanWidth(layout->findChildByName("Img_Bar_Bg"));
    if (auto* pauseButton = dynamic_cast<ui::Widget*>(layout->findChildByName("Button_Pause"))) {
        // The position is the button's centre, so half its width keeps it inside the window: 80
        // wide in a window 640 wide gives x 600.
        pauseButton->setPositionX(win.width - pauseButton->getContentSize().width / 2);
        pauseButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
            showPausePanel();
        });
        // Read after the button has moved, because the pause panel puts its close button at this
        // point.
        pauseButtonPos = MiniGTools::toWorldPoint(pauseButton);
    }
    float seaHeight = 0;
    if (Node* sea = layout->findChildByName("Image_Sea")) {
        minilayout::spanWidth(sea);
        seaHeight = sea->getContentSize().height;
    }
    if (Node* sky = layout->findChildByName("Image_Sky")) {
        // The sky keeps its drawn shape under the window's top, so the sun and the clouds stay
        // round; on a tall window its plain lowest row carries on down to the sea, which covers
        // its last 40.
        minilayout::spanWidthUniformly(sky);
        sky->setPositionY(win.height);
        // The sky hangs from the window's top, so this is where its lower edge falls. With the
        // window 1136 high, a scaled sky of 500 and a sea of 600, the edge is at 636 and the
        // extension 636 - 560 = 76.
        const float skyBottom = win.height - sky->getContentSize().height * sky->getScaleY();
        minilayout::extendEdge(sky, minilayout::Edge::Bottom, skyBottom - (seaHeight - 40));
    }

    boat = Sprite::createWithSpriteFrameName("fishing_ani_chuang.png");
    if (!boat) return false;
    // With the anchor at the corner, the boat's position is its lower left corner, and ROD_TIP and
    // BASKET can simply be added to it.
    boat->setAnchorPoint(Vec2::ZERO);
    boat->setPosition(win.width / 2, BOAT_Y);
    layout->addChild(boat, 2);

    timeLabel = dynamic_cast<ui::TextAtlas*>(layout->findChildByName("Label_Time"));
    coinLabel = dynamic_cast<ui::TextAtlas*>(layout->findChildByName("Label_Coin"));
    if (auto* target = dynamic_cast<ui::TextAtlas*>(layout->findChildByName("Label_Target")))
        target->setString(std::to_string(passScore()));

    touchListener = EventListenerTouchOneByOne::create();
    // The destructor still uses the listener, so the layer holds its own reference to it.
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener,
                                                                                          this);

    if (ParticleSystem* bubbles = ParticleSystem::create(folder_ + "Fishing/effect_diaoyu_paopao.plist")) {
        // A batch draws its particle systems with a single texture, so it takes that of the
        // bubbles.
        ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(bubbles->getTexture(), 500);
        layout->addChild(batch, 10);
        bubbles->setPosition(win.width / 2, 0);
        batch->addChild(bubbles, 0);
    }

    rope = Scale9Sprite::create(folder_ + "Fishing/fishrope.png", Rect(1, 0, 6, 2));
    hook = Sprite::createWithSpriteFrameName("fishing_ani_hook.png");
    if (!rope || !hook) return false;
    rope->setContentSize(Size(HOOK_REST, 2));
    // The rope is a flat strip whose width is the line's length. Anchored at the middle of its
    // left end, it turns about the rod's tip and grows away from it.
    rope->setAnchorPoint(Vec2(0, 0.5f));
    if (Texture* texture = rope->getTexture()) texture->setLinearFilter(false);
    addChild(rope, 10);
    rope->setColor(Color3B::BLACK);
    // In a window 640 wide the rod's tip is at (325, 835) and the basket at (508, 758).
    ropeAnchor = boat->getPosition() + ROD_TIP;
    dropPoint = boat->getPosition() + BASKET;
    rope->setPosition(ropeAnchor);
    rope->setRotation(90);
    // The first leg, from 90 to 135 degrees, covers only 45 degrees in its 2.5 s; every later leg
    // sweeps the full 90 in the same time.
    rope->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(SWING_SECONDS, 135), RotateTo::create(SWING_SECONDS, 45))));

    hook->setAnchorPoint(Vec2(0.5f, 1));
    // Cancels the rope's 90 degrees, so the hook is upright when the line hangs straight down.
    hook->setRotation(-90);
    hook->setPosition(rope->getContentSize().width, rope->getContentSize().height / 2);
    // As a child of the rope the hook turns with the swing, and moving it along x alone runs it
    // out along the line.
    rope->addChild(hook);

    // Without an interval this runs every frame. tick uses the rope and the hook unchecked, so it
    // is scheduled only once both exist.
    schedule([this](float dt) { tick(dt); }, "FISH_TICK");
    startGame();
    return true;
}

void MiniFishingScene::startGame() {
    score = 0;
    gamePhase = PHASE_COUNTDOWN;
    countdownStep = 0;
    waveCounter = 0;
    remainingTime = GAME_SECONDS;
    refresh();
    // Four rounds of 0.6 s show steps 0 to 3. The fourth raises countdownStep to 4 and opens the
    // game after 2.4 s, unless the phase has changed meanwhile; without that check a finished game
    // could become ready again.
    runAction(
        Repeat::create(Sequence::create(CallFunc::create([this] { showCountdownStep(); }),
                                        DelayTime::create(COUNTDOWN_STEP_SECONDS), CallFunc::create([this] {
                                            ++countdownStep;
                                            if (countdownStep > 3 && gamePhase == PHASE_COUNTDOWN)
                                                gamePhase = PHASE_READY;
                                        })),
                       4));
    // Clears timers left from an earlier start before they are set again under the same names.
    unschedule("FISH_WAVES");
    unschedule("FISH_CLOCK");
    // The clock and the waves run from the start, through the countdown too.
    schedule([this](float dt) { createWaveFish(dt); }, 2.0f, "FISH_WAVES");
    schedule([this](float dt) { cunDownTick(dt); }, 1.0f, "FISH_CLOCK");
}

void MiniFishingScene::showCountdownStep() {
    static constexpr const char* PICTURES[4] = {"Common/countdown_03.png", "Common/countdown_02.png",
                                                "Common/countdown_01.png", "Common/countdown_go.png"};
    // Keeps the index inside PICTURES, as countdownStep ends at 4.
    if (countdownStep < 0 || countdownStep > 3) return;
    MiniGTools* tools = MiniGTools::getInstance();
    if (countdownStep == 0) {
        tools->playEffect(EFFECT_COUNT_321);
        tools->playBgMusic(MUSIC_FISH_BG, true);
    } else {
        tools->playEffect(countdownStep == 3 ? EFFECT_GO : EFFECT_COUNT_321);
    }
    Sprite* picture = Sprite::create(folder_ + PICTURES[countdownStep]);
    if (!picture) return;
    const Size win = Director::getInstance()->getWinSize();
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(4);
    addChild(picture, 10);
    // A picture lives 1.5 s while the steps come every 0.6 s, so the fading ones overlap the next.
    picture->runAction(Sequence::create(ScaleTo::create(0.5f, 1), FadeOut::create(0.5f),
                                        DelayTime::create(0.5f), RemoveSelf::create()));
}

void MiniFishingScene::refresh() {
    if (timeLabel) timeLabel->setString(MiniGTools::intToTime(remainingTime));
    if (coinLabel) coinLabel->setString(std::to_string(score));
}

// Takes one second off and stops at 0. There both timers are removed before the panel is shown, so
// no further tick can show it again.
void MiniFishingScene::cunDownTick(float) {
    remainingTime = std::max(remainingTime - 1, 0);
    refresh();
    if (remainingTime == 0) {
        unschedule("FISH_WAVES");
        unschedule("FISH_CLOCK");
        showGameOverPanel();
    }
}

void MiniFishingScene::createWaveFish(float) {
    const Size win = Director::getInstance()->getWinSize();
    // The wave's number and a random draw decide how many fish come; waveCounter rises once per
    // wave, even if some fish could not be made.
    const int count = fishing::waveFishCount(waveCounter, randomDraw());
    for (int i = 0; i < count; ++i) {
        const FISH_ID id = fishForDraw(static_cast<int>(randomDraw() % 100));
        Fish* fish = Fish::create(fishLevelDatas[id].image, id);
        if (!fish) continue;
        const Size size = fish->getContentSize();
        const int h = static_cast<int>(size.height);
        // The height and half height of the last fish are passed in and then replaced by this
        // one's, so they carry over from fish to fish and from wave to wave.
        const int y = fishing::spawnHeight(h, lastSpawnHeight, lastSpawnHalfHeight, randomDraw);
        lastSpawnHeight = y;
        lastSpawnHalfHeight = h / 2;
        const bool leftwards = randomDraw() % 10 < 5;
        // Half a width beyond the window's edge, so the fish starts just out of sight.
        const float x = leftwards ? win.width + size.width / 2 : -size.width / 2;
        // The first fish sets off at once, the others after 0.1 to 0.39 s: a draw of 17 gives 0.27
        // s.
        const float delay = i == 0 ? 0 : static_cast<float>(randomDraw() % 30) / 100 + 0.1f;
        releaseFish(fish, Vec2(x, static_cast<float>(y)), leftwards ? FISH_LEFTWARDS : FISH_RIGHTWARDS,
                    delay);
    }
    ++waveCounter;
}

Fish* MiniFishingScene::putFish(FISH_ID id, const Vec2& at, FISH_DIRECTION direction) {
    // The id indexes fishLevelDatas, so one outside the table gives null, as does a fish that
    // cannot be created.
    if (id < 0 || id >= _fishDataCounts) return nullptr;
    Fish* fish = Fish::create(fishLevelDatas[id].image, id);
    if (fish) releaseFish(fish, at, direction, 0);
    return fish;
}

// Puts a fish in the water: adds it to the layer, dresses and turns it, starts its swim and lists
// it in pauseNodes. The list makes it pause with the game and lets tick catch or remove it.
void MiniFishingScene::releaseFish(Fish* fish, const Vec2& at, FISH_DIRECTION direction, float delay) {
    const Size win = Director::getInstance()->getWinSize();
    const _FishData& data = fish->data();
    addChild(fish, 5);
    const Size size = fish->getContentSize();
    if (data.kind == FISH_TIME_PENALTY || data.kind == FISH_TIME_BONUS) {
        const bool penalty = data.kind == FISH_TIME_PENALTY;
        if (Animation* animation =
                AnimationCache::getInstance()->getAnimation(penalty ? "ANI_JIANYI" : "ANI_ZENGYI")) {
            Sprite* overlay = Sprite::create();
            overlay->setPosition(penalty ? Vec2(0.7f * size.width, 0.44f * size.height)
                                         : Vec2(0.5f * size.width, 0.5f * size.height));
            // A child of the fish, so it swims along; catchFish drops it together with the fish's
            // other children.
            fish->addChild(overlay);
            overlay->runAction(RepeatForever::create(Animate::create(animation)));
        }
    }
    fish->setDirection(direction);
    if (direction == FISH_RIGHTWARDS) fish->setScaleX(-1);
    fish->setPosition(at);
    // One window plus one fish width takes the fish from just outside one side to just outside the
    // other. In a window 640 wide, a fish 100 wide starts at x 690 and moves -740 to -50.
    const float way = (win.width + size.width) * (direction == FISH_LEFTWARDS ? -1 : 1);
    // The action belongs to the fish, so the captured pointer is valid whenever the callback runs.
    fish->runAction(Sequence::create(DelayTime::create(delay), MoveBy::create(data.swimTime, Vec2(way, 0)),
                                     CallFunc::create([this, fish] { onFishFinishAction(fish); })));
    pauseNodes.push_back(fish);
}

bool MiniFishingScene::onTouchBegan(Touch*, Event*) {
    if (gamePhase != PHASE_READY) return false;
    // Freezes the swing at the touched moment, so the cast keeps its angle. The hook has actions
    // of its own and still moves.
    rope->pause();
    gamePhase = PHASE_CASTING;
    const float y = rope->getContentSize().height / 2;
    // The way out and the way back are one action under TAG_CAST, so a fish can be caught on
    // either. If nothing interrupts it, the line is ready again after 6 s.
    Action* cast = Sequence::create(MoveTo::create(CAST_SECONDS, Vec2(CAST_REACH, y)),
                                    MoveTo::create(CAST_SECONDS, Vec2(HOOK_REST, y)),
                                    CallFunc::create([this] { backToReady(); }));
    cast->setTag(TAG_CAST);
    hook->runAction(cast);
    return true;
}

void MiniFishingScene::backToReady() {
    rope->resume();
    // A line that comes home after the end must not reopen the game.
    if (gamePhase != PHASE_GAME_OVER) gamePhase = PHASE_READY;
}

// The point used for catching, in the layer's coordinates: half a hook's height beyond the line's
// end, since the hook hangs by its top. Rotation runs clockwise while y points up, hence the
// minus. At 90 degrees with a line of 100 and a hook 40 high, the point is 120 straight below the
// rod's tip; at 45 degrees the line points right.
Vec2 MiniFishingScene::hookTip() const {
    const float a = rope->getRotation() * PI / 180;
    const float reach = rope->getContentSize().width + hook->getContentSize().height / 2;
    return ropeAnchor + Vec2(std::cos(a), -std::sin(a)) * reach;
}

void MiniFishingScene::restartRopeSound() {
    // Only one handle is remembered, so a loop still playing has to stop before the next starts.
    stopRopeSound();
    ropeSoundHandle = static_cast<int>(MiniGTools::getInstance()->playEffect(EFFECT_ROPE, true));
}

void MiniFishingScene::stopRopeSound() {
    if (ropeSoundHandle > 0) MiniGTools::getInstance()->stopEffect(static_cast<unsigned>(ropeSoundHandle));
    // -1 means that no loop is playing, so a repeated stop does nothing.
    ropeSoundHandle = -1;
}

// Draws the hook from where it is back to its rest position, with the rope sound looping. The
// phase stays at casting meanwhile, which refuses new touches. The end hands over to
// onCatchLanded, or for an empty hook makes the line ready and stops the sound.
void MiniFishingScene::reelIn(float seconds, bool withFish) {
    const float y = rope->getContentSize().height / 2;
    Action* reel = Sequence::create(MoveTo::create(std::max(seconds, 0.0f), Vec2(HOOK_REST, y)),
                                    CallFunc::create([this, withFish] {
                                        if (withFish) {
                                            onCatchLanded();
                                        } else {
                                            backToReady();
                                            stopRopeSound();
                                        }
                                    }));
    reel->setTag(TAG_REEL);
    hook->runAction(reel);
    restartRopeSound();
}

void MiniFishingScene::tick(float) {
    // The hook leads and the rope follows; this comes first, so hookTip and the lengths below use
    // this frame's line.
    rope->setContentSize(Size(hook->getPositionX(), rope->getContentSize().height));
    if (gamePhase == PHASE_CASTING) {
        const Size win = Director::getInstance()->getWinSize();
        const Vec2 tip = hookTip();
        const float length = rope->getContentSize().width;
        // Past a side of the window, the cast is replaced by an empty reel with weight 1. Needing
        // TAG_CAST keeps the reel from being started again each frame while the point is still
        // outside.
        if (hook->getActionByTag(TAG_CAST) && (tip.x <= 0 || tip.x >= win.width)) {
            hook->stopActionByTag(TAG_CAST);
            reelIn(fishing::reelSeconds(length, 1), false);
        }
        // One fish at a time. An empty hook on its way home still counts, so it can catch too.
        if (!hookedFish && (hook->getActionByTag(TAG_CAST) || hook->getActionByTag(TAG_REEL))) {
            const float side = hook->getContentSize().height;
            const Rect hookBox(tip.x - side / 2, tip.y - side / 2, side, side);
            for (size_t i = pauseNodes.size(); i-- > 0;) {
                auto* fish = dynamic_cast<Fish*>(pauseNodes[i]);
                if (!fish || fish->getIsFinishMove()) continue;
                const float fishSide = fish->getContentSize().height;
                const Vec2 at = fish->getPosition();
                // Both boxes are squares with the pictures' heights as sides, so a long fish is
                // caught only near its middle. A hook 40 high and a fish 60 high meet when their
                // centres are less than 50 apart on both axes.
                const Rect fishBox(at.x - fishSide / 2, at.y - fishSide / 2, fishSide, fishSide);
                if (hookBox.intersectsRect(fishBox)) {
                    catchFish(fish);
                    // catchFish has erased an entry from the list being walked, so the search ends
                    // here.
                    break;
                }
            }
        }
    }
    // Goes backwards because removePoolFish erases the current entry, which shifts only those
    // already visited.
    for (size_t i = pauseNodes.size(); i-- > 0;) {
        auto* fish = dynamic_cast<Fish*>(pauseNodes[i]);
        if (fish && fish->getIsFinishMove()) removePoolFish(fish);
    }
}

void MiniFishingScene::catchFish(Fish* fish) {
    // Leaving the layer drops the parent's reference; this one keeps the fish alive until the hook
    // takes it as a child.
    RefPtr<Fish> keep(fish);
    pauseNodes.erase(std::find(pauseNodes.begin(), pauseNodes.end(), fish));
    // The cleanup also ends the swim, whose last step would otherwise mark the hooked fish as
    // finished.
    fish->removeFromParentAndCleanup(true);
    fish->removeAllChildren();
    const _FishData& data = fish->data();
    fish->setAnchorPoint(Vec2(data.hookedAnchorX, data.hookedAnchorY));
    // Undoes the mirroring of a fish that swam to the right.
    fish->setScaleX(1);
    fish->setRotation(data.hookedRotation);
    fish->setPosition(0, hook->getContentSize().height / 2);
    hook->addChild(fish);
    hookedFish = fish;

    // Ends the cast or the empty reel, so its closing callback cannot make the line ready while
    // the fish is being drawn in.
    hook->stopAllActions();
    const float length = rope->getContentSize().width;
    reelIn(fishing::reelSeconds(length, data.weight), true);
}

void MiniFishingScene::flyToLabel(Node* flyer, ui::TextAtlas* label, float dx,
                                  std::function<void()> arrived) {
    // The target is in this layer's coordinates, so the flyer must be a child of this layer,
    // already at its starting place. Without a label it flies back to that place.
    const Vec2 target = label ? convertToNodeSpace(MiniGTools::toWorldPoint(label)) : flyer->getPosition();
    flyer->setVisible(false);
    // Hidden for 0.2 s, a hop of 0.3 s, a rest of 0.3 s and a shrinking flight of 0.5 s: arrived
    // runs after 1.3 s, before the flyer is removed. The hop ends 71 to 130 lower and arcs 70 to
    // 129 high.
    flyer->runAction(Sequence::create(
        DelayTime::create(0.2f), Show::create(),
        JumpBy::create(0.3f, Vec2(dx, static_cast<float>(randomDraw() % 60 - 130)),
                       static_cast<float>(randomDraw() % 60 + 70), 1),
        DelayTime::create(0.3f), Spawn::create(MoveTo::create(0.5f, target), ScaleTo::create(0.5f, 0.2f)),
        CallFunc::create(std::move(arrived)), RemoveSelf::create()));
}

void MiniFishingScene::onCatchLanded() {
    Fish* fish = hookedFish;
    // Cleared at once, so the next cast can catch again while this fish is still falling into the
    // basket.
    hookedFish = nullptr;
    if (fish) {
        RefPtr<Fish> keep(fish);
        // Worked out while the fish still hangs on the hook, since its parent's transform is
        // needed; afterwards it stays at the same spot on screen.
        const Vec2 at = convertToNodeSpace(fish->getParent()->convertToWorldSpace(fish->getPosition()));
        fish->removeFromParentAndCleanup(false);
        fish->setPosition(at);
        addChild(fish, 5);
        const _FishData& data = fish->data();
        MiniGTools* tools = MiniGTools::getInstance();
        if (data.kind == FISH_COINS) {
            tools->playEffect(EFFECT_COIN2);
            // One star for each coin. The score rises only when a star arrives, in
            // onAddCoinCallback.
            for (int i = 0; i < data.value; ++i) {
                Sprite* star = Sprite::create(folder_ + "Common/ui_minigame_floor_stars.png");
                if (!star) break;
                star->setPosition(at);
                addChild(star, 10);
                const float dx = static_cast<float>(randomDraw() % 100 - 50);
                flyToLabel(star, coinLabel, dx, [this, star] { onAddCoinCallback(star); });
            }
        } else {
            const bool penalty = data.kind == FISH_TIME_PENALTY;
            if (penalty) {
                const Size win = Director::getInstance()->getWinSize();
                if (Sprite* flash = Sprite::createWithSpriteFrameName("fish_attack_effect.png")) {
                    flash->setPosition(win.width / 2, win.height / 2);
                    const Size size = flash->getContentSize();
                    // Stretches the flash over the whole window, each axis by itself: 320 by 480
                    // in a window of 640 by 960 gives 2 and 2. An empty picture would mean
                    // dividing by zero.
                    if (size.width > 0 && size.height > 0)
                        flash->setScale(win.width / size.width, win.height / size.height);
                    addChild(flash, 10);
                    flash->runAction(Sequence::create(
                        Repeat::create(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f)), 3),
                        RemoveSelf::create()));
                }
                tools->playEffect(EFFECT_DAMAGE);
            }
            Sprite* clock = Sprite::create(folder_ + "Common/mini_ui_info_time.png");
            if (clock) {
                char frame[32];
                // A penalty of 5 gives "fish_sub_5s.png"; a bonus of 10 gives "fish_add_10s.png".
                std::snprintf(frame, sizeof frame, "fish_%s_%ds.png", penalty ? "sub" : "add",
                              data.value == 5 ? 5 : 10);
                if (Sprite* caption = Sprite::createWithSpriteFrameName(frame)) {
                    const Size size = clock->getContentSize();
                    caption->setAnchorPoint(Vec2(0, 0.5f));
                    caption->setPosition(1.1f * size.width, 0.5f * size.height);
                    caption->setScale(0.6f);
                    clock->addChild(caption);
                }
                clock->setPosition(at);
                addChild(clock, 10);
                // Copied for the callback, which runs when the clock picture arrives and not now.
                const int seconds = data.value;
                flyToLabel(clock, timeLabel, 0, [this, clock, seconds, penalty] {
                    if (penalty)
                        onSubTimeCallback(clock, seconds);
                    else
                        onAddTimeCallback(clock, seconds);
                });
            }
        }
        // The jump, the shrinking and the full turn all last 1 s and run together; then the fish
        // is removed.
        fish->runAction(Sequence::create(Spawn::create(JumpTo::create(1, dropPoint, 200, 1),
                                                       ScaleTo::create(1, 0), RotateBy::create(1, 360)),
                                         CallFunc::create([this, fish] { removeFish(fish); })));
    }
    backToReady();
    stopRopeSound();
}

void MiniFishingScene::onAddCoinCallback(Node*) {
    // Stars still in the air when the game ends no longer count; the two time callbacks keep the
    // same rule.
    if (gamePhase == PHASE_GAME_OVER) return;
    ++score;
    refresh();
    MiniGTools::getInstance()->playEffect(EFFECT_COIN1);
}

void MiniFishingScene::onAddTimeCallback(Node*, int seconds) {
    if (gamePhase == PHASE_GAME_OVER) return;
    remainingTime = fishing::clockAfter(remainingTime, seconds);
    refresh();
    MiniGTools::getInstance()->playEffect(EFFECT_INCREASE_TIME);
}

void MiniFishingScene::onSubTimeCallback(Node*, int seconds) {
    if (gamePhase == PHASE_GAME_OVER) return;
    // Using up the clock does not end the game here. With 3 s left and a penalty of 5, the next
    // cunDownTick finds nothing left and shows the panel.
    remainingTime = fishing::clockAfter(remainingTime, -seconds);
    refresh();
    MiniGTools::getInstance()->playEffect(EFFECT_DECREASE_TIME);
}

// Only marks and hides the fish, as this runs inside the fish's own action. The next tick takes it
// out of the list and the layer.
void MiniFishingScene::onFishFinishAction(Node* sender) {
    auto* fish = dynamic_cast<Fish*>(sender);
    if (!fish) return;
    fish->setIsFinishMove(true);
    fish->setVisible(false);
}

void MiniFishingScene::removePoolFish(Node* sender) {
    auto it = std::find(pauseNodes.begin(), pauseNodes.end(), sender);
    // Erased from the list first, because removal from the parent may free the fish and leave a
    // dangling pointer behind.
    if (it != pauseNodes.end()) pauseNodes.erase(it);
    if (sender->getParent()) sender->removeFromParentAndCleanup(true);
}

// For a landed fish, which catchFish has already taken out of pauseNodes.
void MiniFishingScene::removeFish(Node* sender) {
    if (sender && sender->getParent()) sender->removeFromParentAndCleanup(true);
}

void MiniFishingScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
    // The rope and the hook are not in pauseNodes, so they are paused here.
    rope->pause();
    hook->pause();
}

void MiniFishingScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
    // A paused cast goes on with the swing still stopped; an idle line swings again.
    if (hook->getNumberOfRunningActions() > 0)
        hook->resume();
    else
        rope->resume();
}

void MiniFishingScene::restartGame() {
    MiniBaseLayer::restartGame();
    // The new scene is fully built, with its countdown started, before it replaces this one.
    Director::getInstance()->replaceScene(createScene());
}

std::string MiniFishingScene::dumpFields() const {
    char extra[256];
    std::snprintf(
        extra, sizeof extra,
        ", \"clock\": %d, \"countdown\": %d, \"wave\": %d, \"lineAngle\": %.1f, \"lineLength\": %.1f, "
        "\"hookedFish\": %d, \"fishInWater\": %zu",
        remainingTime, countdownStep, waveCounter, rope ? rope->getRotation() : 0.0f,
        rope ? rope->getContentSize().width : 0.0f, hookedFish ? hookedFish->getFishID() : -1,
        pauseNodes.size());
    return MiniBaseLayer::dumpFields() + extra;
}
