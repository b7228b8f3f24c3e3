/*
 * Runs the box-shuffling game as a chain of timed actions on the layer. createUI builds the screen
 * and startGame runs the countdown, which ends in createBoxWave. That places the boxes, and after
 * a delay randomSwapeBox and afterSwap call each other in turn until the round's swaps are done.
 * Only then does gamePhase let onTouchBegan reach pick, whose timer leads to the next wave or the
 * game-over panel. The boxes are kept in the inherited pauseNodes list, and a box's target, not
 * its position on screen, says which place it holds.
 */
#include "minigames/MiniFindCatScene.h"

#include "minigames/MiniGTools.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/core/Touch.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Widget.h"

#include <algorithm>
#include <cstdio>

using namespace stage;

namespace {

const char* const kSheet = "FindCat/FindCatAni.plist";
const char* const kArmatureFile = "FindCat/FindCatAni.json";
const char* const kArmature = "FindCatAni";
constexpr int Z_BOX_LAYER = 10;
constexpr int Z_BOX = 10;
constexpr int Z_COUNTDOWN_BOXES = 9;
constexpr int Z_FLYING = 10;
// Marks a swap's movement, so it can be found and stopped without touching a box's other actions.
constexpr int TAG_MOVE = 1;

} // namespace

Scene* MiniFindCatScene::createScene() {
    Scene* scene = Scene::create();
    if (MiniFindCatScene* layer = create()) scene->addChild(layer);
    return scene;
}

MiniFindCatScene* MiniFindCatScene::create() {
    auto* layer = new MiniFindCatScene();
    if (!layer->init()) {
        // Drops the reference that new gave; on success autorelease hands that reference to the
        // pool instead.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MiniFindCatScene::MiniFindCatScene() {
    gameIndex = findcat::GAME_INDEX;
    // Has to run before init, which looks the armature up by name and builds a trial box from it.
    preLoadResource();
}

MiniFindCatScene::~MiniFindCatScene() {
    unloadResource();
    stopSoundsUnlessReplaced();
}

void MiniFindCatScene::preLoadResource() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder_ + kSheet);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(folder_ + kArmatureFile);
}

bool MiniFindCatScene::init() {
    // A damaged armature file has already said so when it was read: the game cannot be played.
    if (!MiniBaseLayer::init()) return false;
    ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(kArmature);
    if (!data) return false;
    // Every box is built from it; one that cannot be built now never could.
    RefPtr<Box> probe(Box::create(kArmature, BOX_EMPTY));
    if (!probe) return false;
    createUI();
    // createUI returns before making boxLayer when the layout cannot be read, so null here means
    // that failure.
    return boxLayer != nullptr;
}

void MiniFindCatScene::createUI() {
    const Size win = Director::getInstance()->getWinSize();
    Node* root = ui::LayoutReader::createNode(folder_ + "Mini_Game_FindCat.json");
    if (!root) return;
    addChild(root, 0);
    playPanel = root->findChildByName("Panel_Game");
    layOutTopBar(root);
    if (Node* bg = root->findChildByName("Image_Bg")) {
        // The room keeps its drawn shape across the window's width, so the rug and the ball of
        // wool stay round; a tall window's extra wall and floor are its plain top and bottom rows
        // carried on.
        bg->setPosition(win.width / 2, win.height / 2);
        minilayout::spanWidthUniformly(bg);
        // Half the height the scaled picture leaves bare: a window 1136 high and a picture 960
        // high after scaling give 88 at each end.
        const float spare = (win.height - bg->getContentSize().height * bg->getScaleY()) / 2;
        minilayout::extendEdge(bg, minilayout::Edge::Top, spare);
        minilayout::extendEdge(bg, minilayout::Edge::Bottom, spare);
    }
    roundLabel = dynamic_cast<ui::TextAtlas*>(root->findChildByName("Label_Round"));
    coinLabel = dynamic_cast<ui::TextAtlas*>(root->findChildByName("Label_Coin"));
    if (auto* target = dynamic_cast<ui::TextAtlas*>(root->findChildByName("Label_Target")))
        target->setString(std::to_string(passScore()));

    boxLayer = LayerColor::create(Color4B(0, 0, 0, 0));
    boxLayer->setName("Layer_Boxes");
    // The layer's own colour is fully transparent; if that opacity passed down, the boxes would be
    // invisible too.
    boxLayer->setCascadeOpacityEnabled(false);
    // It shrinks towards the window's centre when a round brings more boxes.
    boxLayer->setIgnoreAnchorPointForPosition(false);
    boxLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
    boxLayer->setPosition(win.width / 2, win.height / 2);
    addChild(boxLayer, Z_BOX_LAYER);

    listenToTouches([this](Touch* t, Event* e) { return onTouchBegan(t, e); });
    startGame();
}

void MiniFindCatScene::startGame() {
    round = 1;
    gamePhase = PHASE_WAITING;
    score = 0;
    refresh();
    // Two closed boxes stand where round 1 will put them while the countdown runs.
    const Size win = Director::getInstance()->getWinSize();
    Layer* preview = Layer::create();
    // Shares of the window's width: in a window of 640 by 960 the boxes stand at x 160 and 480, y
    // 384.
    for (float x : {0.25f, 0.75f}) {
        if (Box* box = Box::create(kArmature, BOX_EMPTY)) {
            box->setPosition(x * win.width, 0.4f * win.height);
            preview->addChild(box);
        }
    }
    addChild(preview, Z_COUNTDOWN_BOXES, TAG_COUNTDOWN_BOXES);
    runCountdown(0, MUSIC_CAT_BG, [this] {
        removeChildByTag(TAG_COUNTDOWN_BOXES);
        createBoxWave();
    });
}

void MiniFindCatScene::refresh() {
    if (roundLabel) roundLabel->setString(std::to_string(round));
    if (coinLabel) coinLabel->setString(std::to_string(score));
}

void MiniFindCatScene::createBoxWave() {
    // The list holds plain pointers, so it is emptied as soon as the old boxes have left their
    // parent.
    for (Node* box : pauseNodes)
        box->removeFromParentAndCleanup(true);
    pauseNodes.clear();

    const findcat::RoundRow& row = findcat::roundRow(round);
    boxCount = row.boxes;
    swapCount = row.swaps;
    swapTime = row.swapTime;
    coinsThisRound = row.coins;
    places = findcat::placesFor(boxCount, Director::getInstance()->getWinSize());
    boxLayer->runAction(ScaleTo::create(0.2f, places.scale));

    // The draw is not negative, so the remainder is a place from 0 to boxCount - 1: a draw of 7
    // with 3 boxes gives place 1.
    catStartPlace = drawRandom() % boxCount;
    for (int i = 0; i < boxCount; ++i) {
        Box* box = Box::create(kArmature, i == catStartPlace ? BOX_CAT : BOX_EMPTY);
        if (!box) continue;
        box->setPosition(places.point[i]);
        box->setTarget(i);
        boxLayer->addChild(box, Z_BOX);
        box->setLocalZOrder(findcat::Z_ORDERS[i]);
        pauseNodes.push_back(box);
    }
    catFound = false;
    gamePhase = PHASE_WAITING;
    swapsDone = 0;
    for (Node* n : pauseNodes)
        static_cast<Box*>(n)->playInitAnimation();
    runAction(Sequence::create(DelayTime::create(findcat::SHOW_SECONDS),
                               CallFunc::create([this] { randomSwapeBox(); })));
    // The row was read with the old number, so during a wave round is already one ahead: 2 while
    // the first wave is played.
    ++round;
}

// Finds the box that holds a place or is moving to it, since a swap sets the targets when the
// movement starts. Null if no box has that target.
Box* MiniFindCatScene::getBoxByIndex(int place) const {
    for (Node* n : pauseNodes)
        if (auto* box = static_cast<Box*>(n); box->getTarget() == place) return box;
    return nullptr;
}

void MiniFindCatScene::randomSwapeBox() {
    const findcat::Swap swap = findcat::drawSwap(boxCount, catStartPlace, swapsDone == 0, drawRandom);
    // Both boxes are looked up before either target changes. In a swap of 0 and 1, once the first
    // box's target is 1, a search for place 1 could return that same box.
    Box* a = getBoxByIndex(swap.a);
    Box* b = getBoxByIndex(swap.b);
    // The swap timer on the layer and the MoveTo on the box last equally long but are separate
    // actions, so the timer can fire while a move is still listed.
    for (Box* box : {a, b}) {
        if (!box || !box->getActionByTag(TAG_MOVE)) continue;
        // Still on its way from the last swap: put it where it was going.
        box->stopActionByTag(TAG_MOVE);
        box->setPosition(places.point[box->getTarget()]);
        box->setLocalZOrder(findcat::Z_ORDERS[box->getTarget()]);
    }
    if (!a || !b) return;
    ++swapsDone;
    auto move = [this](Box* box, int to) {
        box->setTarget(to);
        Action* action = box->runAction(MoveTo::create(swapTime, places.point[to]));
        action->setTag(TAG_MOVE);
        box->setLocalZOrder(findcat::Z_ORDERS[to]);
    };
    move(a, swap.b);
    move(b, swap.a);
    runAction(Sequence::create(DelayTime::create(swapTime), CallFunc::create([this] { afterSwap(); })));
}

void MiniFindCatScene::afterSwap() {
    // With swapCount 3, the first two calls start another swap and the third opens the picking.
    if (swapsDone < swapCount) {
        randomSwapeBox();
        return;
    }
    gamePhase = PHASE_PICK;
    for (Node* box : pauseNodes)
        box->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
}

bool MiniFindCatScene::onTouchBegan(Touch* touch, Event*) {
    if (gamePhase != PHASE_PICK) return false;
    // Into the box layer's own coordinates, which undoes its scale and matches the boxes'
    // positions.
    const Vec2 at = boxLayer->convertToNodeSpace(touch->getLocation());
    // Where boxes overlap, the first place in CHECK_SEQ that contains the point wins. A touch that
    // hits none is still swallowed, and the phase stays open for another try.
    for (int place : findcat::CHECK_SEQ) {
        Box* box = getBoxByIndex(place);
        if (box && box->collisionRect().containsPoint(at)) {
            pick(box);
            break;
        }
    }
    return true;
}

void MiniFindCatScene::pick(Box* box) {
    MiniGTools* tools = MiniGTools::getInstance();
    // Closed first, so that a second touch cannot pick again in the same wave.
    gamePhase = PHASE_WAITING;
    box->setSelected(true);
    if (box->getState() == BOX_EMPTY) {
        box->playOpenWrongAnimation(0);
        tools->playEffect(EFFECT_JUNK, false);
        for (Node* n : pauseNodes)
            if (auto* other = static_cast<Box*>(n); !other->getSelected())
                other->playOpenWrongAnimation(0.5f);
    } else {
        box->playOpenAnimation(0);
        tools->playEffect(EFFECT_CAT_MIAO, false);
        catFound = true;
        const Vec2 from = boxLayer->convertToWorldSpace(box->getPosition());
        const Vec2 target = coinLabel ? MiniGTools::toWorldPoint(coinLabel) : from;
        // One star per coin. The score is not raised here: each star's flight ends in addCoin, so
        // a wave worth 3 coins pays through three flights.
        for (int i = 0; i < coinsThisRound; ++i) {
            Sprite* star = Sprite::create(folder_ + "Common/ui_minigame_floor_stars.png");
            if (!star) break;
            star->setPosition(from);
            star->setVisible(false);
            addChild(star, Z_FLYING);
            std::vector<FiniteTimeAction*> steps{
                DelayTime::create(0.5f), Show::create(),
                CallFunc::create([] { MiniGTools::getInstance()->playEffect(EFFECT_COIN2, false); })};
            for (FiniteTimeAction* step : starFlight(target))
                steps.push_back(step);
            star->runAction(Sequence::create(steps));
        }
    }
    runAction(Sequence::create(DelayTime::create(findcat::REVEAL_SECONDS), CallFunc::create([this] {
                                   if (catFound)
                                       createBoxWave();
                                   else
                                       showGameOverPanel();
                               })));
}

void MiniFindCatScene::restartGame() {
    MiniBaseLayer::restartGame();
    // createScene builds the new layer and starts its countdown before the old layer is destroyed,
    // so the old destructor must not silence the new game's music.
    Director::getInstance()->replaceScene(createScene());
}

void MiniFindCatScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
}
void MiniFindCatScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
}

std::string MiniFindCatScene::dumpFields() const {
    std::string boxes;
    for (Node* n : pauseNodes) {
        const auto* box = static_cast<const Box*>(n);
        char one[128];
        std::snprintf(one, sizeof one, "%s{\"state\": %d, \"place\": %d, \"selected\": %s}",
                      boxes.empty() ? "" : ", ", box->getState(), box->getTarget(),
                      box->getSelected() ? "true" : "false");
        boxes += one;
    }
    // Swaps change the targets but not the list, so the boxes appear by their place at the wave's
    // start while "place" gives the current one.
    return MiniBaseLayer::dumpFields() + ", \"round\": " + std::to_string(round) +
           ", \"swaps\": " + std::to_string(swapsDone) + ", \"boxes\": [" + boxes + "]";
}
