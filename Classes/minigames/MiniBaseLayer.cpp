/*
 * Runs what the mini-games share around their own play: the countdown, the top bar, pausing, the
 * pause and game-over panels, and counting coins. The back key and the panel buttons lead to the
 * same few methods, and `state` decides which one the back key picks. Pausing saves the sound
 * volumes and mutes them, so the ways out of a pause go through restoreVolumes. The panels are
 * children of the running scene, not of this layer, and pausePanel and gameOverPanel point to them
 * while they are shown.
 */
#include "minigames/MiniBaseLayer.h"

#include "minigames/MiniGTools.h"
#include "minigames/MiniGame.h"
#include "minigames/MiniGameCatalog.h"
#include "platform/NoxSDK.h"
#include "stage/audio/AudioEngine.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Log.h"
#include "stage/core/Random.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Widget.h"

#include <string>

using namespace stage;

namespace {
// The native advert's kind in the pause and game-over boards.
constexpr int NATIVE_IN_BOARD = 1;
// Null when the root or the child is missing or the child is of another type; callers check the
// result.
ui::TextAtlas* atlas(Node* root, const char* name) {
    return dynamic_cast<ui::TextAtlas*>(root ? root->findChildByName(name) : nullptr);
}
} // namespace

namespace {
// The game layer made last (cleared when it goes).
const MiniBaseLayer* newestGame = nullptr;
} // namespace

MiniBaseLayer::MiniBaseLayer() {
    newestGame = this;
}

MiniBaseLayer::~MiniBaseLayer() {
    // A newer layer may have registered itself already, and its entry must stay.
    if (newestGame == this) newestGame = nullptr;
}

// When one game replaces another, the new layer can be made before the old one goes. The old one
// then finds a different newestGame and leaves the sounds alone, so that it doesn't cut off those
// of its successor.
void MiniBaseLayer::stopSoundsUnlessReplaced() const {
    if (newestGame == this || !newestGame) MiniGTools::getInstance()->stopAllSound();
}

// A game without a catalogue entry has a pass score of 0, so a score of 0 already passes.
int MiniBaseLayer::passScore() const {
    const MiniGameInfo* info = miniGameInfo(gameIndex);
    return info ? info->passScore : 0;
}

// Gives the fields without the surrounding braces, for the caller to wrap. State and phase appear
// as their enum numbers.
std::string MiniBaseLayer::dumpFields() const {
    return "\"game\": " + std::to_string(gameIndex) + ", \"score\": " + std::to_string(score) +
           ", \"state\": " + std::to_string(state) + ", \"phase\": " + std::to_string(gamePhase) +
           ", \"paused\": " + (paused ? "true" : "false") +
           ", \"pausePanel\": " + (pausePanel ? "true" : "false") +
           ", \"gameOverPanel\": " + (gameOverPanel ? "true" : "false");
}

void MiniBaseLayer::onEnter() {
    MiniLayer::onEnter();
    setKeyboardEnabled(true);
}

void MiniBaseLayer::onExit() {
    setKeyboardEnabled(false);
    MiniLayer::onExit();
}

// Any state other than playing or paused, game over among them, makes the back key quit.
void MiniBaseLayer::onBackKey() {
    switch (state) {
    case STATE_PLAYING:
        showPausePanel();
        break;
    case STATE_PAUSED:
        resumeGame();
        break;
    default:
        quitGame();
        break;
    }
}

void MiniBaseLayer::pauseMiniGame() {
    paused = true;
    AudioEngine* audio = AudioEngine::getInstance();
    // The volumes must be read before they are set to 0, because restoreVolumes brings back
    // exactly these values.
    savedMusicVolume = audio->getBackgroundMusicVolume();
    savedEffectsVolume = audio->getEffectsVolume();
    audio->setBackgroundMusicVolume(0);
    audio->setEffectsVolume(0);
    // The layer and each node of pauseNodes are paused separately. resumeMiniGame walks the same
    // list, so its nodes must still be alive by then.
    pause();
    for (Node* node : pauseNodes)
        node->pause();
}

void MiniBaseLayer::resumeMiniGame() {
    paused = false;
    restoreVolumes();
    resume();
    for (Node* node : pauseNodes)
        node->resume();
    // Set here and not in resumeGame, so that a direct call also leaves the back key in its
    // playing role.
    state = STATE_PLAYING;
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::restoreVolumes() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(savedMusicVolume);
    audio->setEffectsVolume(savedEffectsVolume);
}

// Does only the clean-up before a restart: sound and advert. The volumes are restored only after a
// pause, since otherwise the saved values don't belong to the current sound.
void MiniBaseLayer::restartGame() {
    if (paused) restoreVolumes();
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::resumeGame() {
    resumeMiniGame();
    if (pausePanel) {
        pausePanel->removeFromParent();
        // Cleared so that a later showPausePanel doesn't remove the same panel again.
        pausePanel = nullptr;
    }
}

// Leaves the game by one of two ways: a score below the pass score loads the mini-game scene
// again, while one that reaches it returns to the main scene. A score equal to the pass score
// counts as passed, as in showGameOverPanel.
void MiniBaseLayer::quitGame() {
    if (paused) restoreVolumes();
    MiniGTools::getInstance()->hideNativeAd();
    // Switched off before the scene changes, so that another press of the back key can't quit a
    // second time.
    setKeyboardEnabled(false);
    if (score < passScore())
        Director::getInstance()->replaceScene(MiniGame::loadMiniGame(false));
    else
        MiniGTools::getInstance()->returnGameMainScene(1);
}

// Pops a node up from nothing after the delay, overshooting to 1.3 and dipping to 0.9 before it
// settles at 1. At speed 1 the three steps take 0.1 s each, so a delay of 0.6 ends at 0.9 s. A
// null node is ignored, which lets callers pass the result of a search directly.
void MiniBaseLayer::delayShowNode(Node* node, float delay, int speed) {
    if (!node) return;
    const float step = speed == 0 ? 0.05f : speed == 2 ? 0.15f : 0.1f;
    // Ends an earlier run on this node, which would otherwise go on scaling it at the same time.
    node->stopAllActions();
    node->setScale(0);
    node->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(step, 1.3f),
                                     ScaleTo::create(step, 0.9f), ScaleTo::create(step, 1.0f)));
}

// Moves the top part to the board's full height and the bottom part its own height below the
// board's origin, which frees the space between them for the advert. Does nothing without a board.
void MiniBaseLayer::makeRoomForAdvert(Node* panel) {
    Node* board = panel->findChildByName("Panel_Board");
    if (!board) return;
    if (Node* top = board->findChildByName("Panel_Board_Top"))
        top->setPositionY(board->getContentSize().height);
    if (Node* bottom = board->findChildByName("Panel_Board_Bottom"))
        bottom->setPositionY(-bottom->getContentSize().height);
}

// Connects a panel button to a method of this layer. A missing button is only logged, so the rest
// of the panel still works. The listener keeps a plain `this`, so the layer must live as long as
// the panel can be touched.
void MiniBaseLayer::bindButton(Node* panel, const char* name, void (MiniBaseLayer::*handler)()) {
    auto* button = dynamic_cast<ui::Widget*>(panel->findChildByName(name));
    if (!button) {
        STAGE_LOG_WARN("mini-game panel has no %s", name);
        return;
    }
    button->addTouchEventListener([this, handler](Ref*, ui::TouchEventType type) {
        // Only a finished tap counts; the other touch events would run the handler more than once
        // per tap.
        if (type != ui::TouchEventType::ENDED) return;
        MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
        (this->*handler)();
    });
}

void MiniBaseLayer::showPausePanel() {
    pauseMiniGame();
    // Set before the panel is loaded, so the back key can resume the game even when no panel
    // appears.
    state = STATE_PAUSED;
    if (pausePanel) pausePanel->removeFromParent();
    pausePanel = nullptr;

    MiniGTools* tools = MiniGTools::getInstance();
    bool withPop = false;
    bool withNative = false;
    if (tools->isShowRandomPopAvailable()) {
        withPop = true;
        // With a pop-up available, the native advert also needs the player not to be in the reject
        // case; without one, being loaded is enough.
        withNative = !tools->isRejectPopAndNative() && tools->isNativeAdLoaded();
    } else {
        withNative = tools->isNativeAdLoaded();
    }

    Node* panel = ui::LayoutReader::createNode(folder_ + "Mini_Game_Pause.json");
    if (!panel) return;
    const Size win = Director::getInstance()->getWinSize();
    if (Node* centre = panel->findChildByName("Img_Center"))
        centre->setPosition(win.width / 2, win.height / 2);
    if (withNative) makeRoomForAdvert(panel);

    bindButton(panel, "Button_Restart", &MiniBaseLayer::restartGame);
    bindButton(panel, "Button_Quit", &MiniBaseLayer::quitGame);
    bindButton(panel, "Button_Close", &MiniBaseLayer::resumeGame);
    // Puts the close button where the pause button was. pauseButtonPos is a world point, so it is
    // converted to the space of the button's parent; layOutTopBar must have run before.
    if (Node* close = panel->findChildByName("Button_Close"))
        close->setPosition(close->getParent()->convertToNodeSpace(pauseButtonPos));

    if (withPop) tools->showPop1();
    delayShowNode(panel->findChildByName("Img_Title"), 0.2f, 1);
    delayShowNode(panel->findChildByName("Button_Restart"), 0.6f, 1);
    delayShowNode(panel->findChildByName("Button_Quit"), 0.6f, 1);
    delayShowNode(panel->findChildByName("Button_Close"), 0.8f, 1);

    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Added to the scene because this layer has just been paused; the panel's own actions must go
    // on running.
    scene->addChild(panel, 100);
    pausePanel = panel;
    Node* board = panel->findChildByName("Panel_Board");
    // The adverts wait half a second. The action runs on the panel that contains the board, which
    // ties the use of the captured board pointer to the panel's life.
    panel->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([withNative, withPop, board] {
                                          MiniGTools* t = MiniGTools::getInstance();
                                          if (withNative && board) t->showNativeAd(board, NATIVE_IN_BOARD);
                                          if (withPop) t->showPop2AndConfirm();
                                      })));
}

void MiniBaseLayer::showGameOverPanel() {
    if (gameOverPanel) gameOverPanel->removeFromParent();
    gameOverPanel = nullptr;
    state = STATE_GAME_OVER;
    // From here on addCoin ignores stars that are still flying, so the score shown below is final.
    gamePhase = PHASE_GAME_OVER;
    refresh();

    MiniGTools* tools = MiniGTools::getInstance();
    // Unlike in the pause panel, the reject check applies here whether or not a pop-up is
    // available.
    const bool withNative = !tools->isRejectPopAndNative() && tools->isNativeAdLoaded();

    Node* panel = ui::LayoutReader::createNode(folder_ + "Mini_Game_GameOver.json");
    if (!panel) return;
    const Size win = Director::getInstance()->getWinSize();
    if (Node* centre = panel->findChildByName("Img_Center"))
        centre->setPosition(win.width / 2, win.height / 2);
    if (withNative) makeRoomForAdvert(panel);

    const bool passed = score >= passScore();
    Node* success = panel->findChildByName("Img_Success_Title");
    Node* fail = panel->findChildByName("Img_Fail_Title");
    if (success) success->setVisible(passed);
    if (fail) fail->setVisible(!passed);
    if (passed) {
        tools->playBgMusic(MUSIC_GAME_WIN, false);
        NoxSDK::showPopAD("success");
    } else {
        tools->playBgMusic(MUSIC_GAME_OVER, false);
    }

    const std::string scoreText = std::to_string(score);
    // The panel has one score label for each outcome. Both get the text, but only the one that
    // fits the result is visible; the third shows the score needed.
    ui::TextAtlas* passedScore = atlas(panel, "Label_Ticket_1");
    ui::TextAtlas* failedScore = atlas(panel, "Label_Ticket_2");
    ui::TextAtlas* target = atlas(panel, "Label_Ticket_3");
    if (passedScore) {
        passedScore->setString(scoreText);
        passedScore->setVisible(passed);
    }
    if (failedScore) {
        failedScore->setString(scoreText);
        failedScore->setVisible(!passed);
    }
    if (target) target->setString(std::to_string(passScore()));

    bindButton(panel, "Button_Retry", &MiniBaseLayer::restartGame);
    bindButton(panel, "Button_Quit", &MiniBaseLayer::quitGame);
    Node* retry = panel->findChildByName("Button_Retry");
    Node* quit = panel->findChildByName("Button_Quit");
    // After a pass there is nothing to retry, so quit stands alone and moves to the middle of the
    // board.
    if (passed && retry) retry->setVisible(false);
    if (passed && quit) {
        Node* board = panel->findChildByName("Panel_Board");
        if (board && quit->getParent()) {
            // Board and button may have different parents, so the middle goes through world space.
            // Only x is taken over; the button keeps its height.
            const Vec2 middle = board->convertToWorldSpace(Vec2(board->getContentSize().width / 2, 0));
            quit->setPositionX(quit->getParent()->convertToNodeSpace(middle).x);
        }
    }

    tools->showPop1();
    // The delays rise from 0.2 to 1.0 s, so the title comes first and the buttons last. Only the
    // title and score label of the actual result are animated.
    delayShowNode(passed ? success : fail, 0.2f, 1);
    delayShowNode(panel->findChildByName("Img_Board_Bg"), 0.2f, 1);
    delayShowNode(panel->findChildByName("Img_Bonus"), 0.6f, 1);
    delayShowNode(passed ? passedScore : failedScore, 0.7f, 1);
    delayShowNode(panel->findChildByName("Img_Target"), 0.8f, 1);
    delayShowNode(target, 0.9f, 1);
    delayShowNode(retry, 1.0f, 1);
    delayShowNode(quit, 1.0f, 1);

    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->addChild(panel, 100);
    gameOverPanel = panel;
    Node* board = panel->findChildByName("Panel_Board");
    panel->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([withNative, board] {
                                          MiniGTools* t = MiniGTools::getInstance();
                                          if (withNative && board) t->showNativeAd(board, NATIVE_IN_BOARD);
                                          t->showPop2();
                                      })));
}

void MiniBaseLayer::showCountdownStep(int step, int music) {
    static constexpr const char* PICTURES[4] = {"Common/countdown_03.png", "Common/countdown_02.png",
                                                "Common/countdown_01.png", "Common/countdown_go.png"};
    // Checked before step is used as an index into PICTURES.
    if (step < 0 || step > 3) return;
    MiniGTools* tools = MiniGTools::getInstance();
    tools->playEffect(step == 3 ? EFFECT_GO : EFFECT_COUNT_321);
    // The music starts once, with the first picture, and loops under the rest of the countdown.
    if (step == 0) tools->playBgMusic(static_cast<EFFECT_MUSIC>(music), true);
    stage::Sprite* picture = stage::Sprite::create(folder_ + PICTURES[step]);
    if (!picture) return;
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(4);
    addChild(picture, 10);
    // Each picture shrinks for 0.5 s, fades for 0.5 s and is removed after 1.5 s. As runCountdown
    // moves on every 0.6 s, the next picture appears while this one is still fading.
    picture->runAction(stage::Sequence::create(stage::ScaleTo::create(0.5f, 1), stage::FadeOut::create(0.5f),
                                               stage::DelayTime::create(0.5f), stage::RemoveSelf::create()));
}

// Calls itself with the next step after each delay. Started at 0, it shows steps 0 to 3 and calls
// `started` at step 4, after 4 * 0.6 = 2.4 s. `started` must not be empty, because calling an
// empty std::function throws.
void MiniBaseLayer::runCountdown(int step, int music, std::function<void()> started) {
    if (step > 3) {
        started();
        return;
    }
    showCountdownStep(step, music);
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this, step, music, started] {
                                   runCountdown(step + 1, music, started);
                               })));
}

void MiniBaseLayer::layOutTopBar(Node* root) {
    minilayout::putAtTop(root->findChildByName("Panel_Top"));
    minilayout::spanWidth(root->findChildByName("Img_Bar_Bg"));
    auto* pause = dynamic_cast<ui::Widget*>(root->findChildByName("Button_Pause"));
    if (!pause) return;
    pause->setPositionX(Director::getInstance()->getWinSize().width - pause->getContentSize().width / 2);
    pause->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
        if (type != ui::TouchEventType::ENDED) return;
        MiniGTools::getInstance()->playEffect(EFFECT_BUTTON, false);
        showPausePanel();
    });
    // Taken after the button has been moved to the right edge; read earlier, it would put the
    // close button of the pause panel in the wrong spot.
    pauseButtonPos = MiniGTools::toWorldPoint(pause);
}

// The listener swallows touches, so one that `began` accepts by returning true doesn't reach
// listeners behind this layer.
void MiniBaseLayer::listenToTouches(std::function<bool(Touch*, Event*)> began) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(began);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Builds the steps of a star's flight, to be run in this order: a hop of -50 to 49 sideways and 71
// to 130 down, a short wait, then the flight to the target while shrinking. The coin is added on
// arrival, after 0.3 + 0.3 + 0.5 = 1.1 s, and the star then removes itself. The target is in the
// space of the star's parent.
std::vector<FiniteTimeAction*> MiniBaseLayer::starFlight(Vec2 target) {
    return {JumpBy::create(0.3f,
                           Vec2(static_cast<float>(drawRandom() % 100 - 50),
                                static_cast<float>(drawRandom() % 60 - 130)),
                           static_cast<float>(drawRandom() % 60 + 70), 1),
            DelayTime::create(0.3f), Spawn::create(MoveTo::create(0.5f, target), ScaleTo::create(0.5f, 0.2f)),
            CallFunc::create([this] { addCoin(); }), RemoveSelf::create()};
}

void MiniBaseLayer::addCoin() {
    // Stars that land after the end bring nothing, which keeps the score equal to the one on the
    // panel.
    if (gamePhase == PHASE_GAME_OVER) return;
    ++score;
    refresh();
    MiniGTools::getInstance()->playEffect(EFFECT_COIN1, false);
}

// Dropping one bit leaves at most 2147483647, which fits an int, so the result and any remainder
// taken from it are never negative.
int MiniBaseLayer::drawRandom() {
    return static_cast<int>(randomU32() >> 1);
}
