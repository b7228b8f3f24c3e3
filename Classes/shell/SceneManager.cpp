#include "shell/SceneManager.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/UIFactory.h"
#include "minigames/MiniGTools.h"
#include "minigames/MiniGame.h"
#include "platform/NoxSDK.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LogoScene.h"
#include "scenes/SelectScene.h"
#include "sound/SoundManage.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scheduler.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/TextureCache.h"
#include "toolkit/Notifications.h"

using namespace stage;

namespace {
// What a won mini-game or a video watched for coins pays.
constexpr int REWARD_COINS = 100;
} // namespace

SceneManager::~SceneManager() {
    NotificationCenter::getInstance()->removeObserver(this, notify::SHOW_CONGRATULATION);
}

void SceneManager::onGameInit() {
    FileUtils::getInstance()->addSearchPath("res");
    onStartGame();
    installMiniGameHooks();
    NoxSDK::setVideoCoinsReward([] { SceneManager::getInstance()->jieusan(); });
    NotificationCenter::getInstance()->addObserver(this, notify::SHOW_CONGRATULATION, [](Ref* object) {
        auto* id = dynamic_cast<IntRef*>(object);
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!id || !scene) return;
        if (Form* popup = UIFactory::getInstance()->showCongratulationForm(id->value(), nullptr))
            scene->addChild(popup, 10);
    });
}

void SceneManager::onStartGame() {
    onStatusChanged(ESCENE_LOGO);
}

void SceneManager::onStatusChanged(int id) {
    if (id == currentStatus_) return;
    requestedStatus_ = id;
    Scene* scene = nullptr;
    switch (id) {
    case ESCENE_LOGO:
        scene = LogoScene::create();
        break;
    case ESCENE_HOME:
        scene = HomeScene::create();
        break;
    case ESCENE_SELECT:
        scene = SelectScene::create();
        break;
    case ESCENE_GAME:
        scene = GameScene::create();
        break;
    default:
        return;
    }
    // The director must never be handed a null scene: stay where we are.
    if (!scene) {
        STAGE_LOG_WARN("scene %d could not be built; staying on scene %d", id, currentStatus_);
        requestedStatus_ = currentStatus_;
        return;
    }
    Director* director = Director::getInstance();
    if (id == ESCENE_LOGO)
        director->runWithScene(scene);
    else
        director->replaceScene(scene);
    currentScene_ = scene;
    currentStatus_ = id;
}

void SceneManager::reloadScene() {
    const int id = currentStatus_;
    // A form registers once per window id, so the old scene and its forms must be gone before
    // the new ones are built: a blank frame in between.
    Scene* blank = Scene::create();
    if (!blank) return;
    blank->scheduleOnce(
        [this, id](float) {
            currentStatus_ = ESCENE_NONE;
            onStatusChanged(id);
            if (currentStatus_ == ESCENE_NONE) currentStatus_ = id;
        },
        0, "reload");
    Director::getInstance()->replaceScene(blank);
    currentScene_ = blank;
}

void SceneManager::gotoMinigame() {
    NoxSDK::ShowUmEvent("MINIGAME_UM");
    Director::getInstance()->pushScene(MiniGame::loadMiniGame(true));
    SoundManage::getInstance()->stopMusic();
    MiniGTools::getInstance()->SetResultCallback([this](int result) {
        NoxSDK::hideNativeAd();
        if (result == 1) jieusan();
        // The salon's scene lies paused under the module until the pop: its actions start then.
        if (!currentScene_) return;
        currentScene_->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                                      SoundManage* sound = SoundManage::getInstance();
                                                      sound->stopMusic();
                                                      sound->playMusic(currentStatus_ == ESCENE_HOME ? 0 : 1);
                                                  })));
    });
}

void SceneManager::jieusan() {
    // The reward is paid wherever it is won (the home screen has no coin counter, the hub and the
    // visit have their tool bars, which show the total that "TOTAL_GLOB" carries).
    if (Player* player = EntityMgr::getInstance()->getPlayer()) {
        {
            Player::SaveBatch batch;
            player->addCoins(REWARD_COINS);
        }
        NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB,
                                                            IntRef::create(player->getCurrGold()));
    }
    // The scene the salon runs: a mini-game pays while its own scene is still on top, and its
    // popup belongs to the salon below.
    Scene* scene = currentScene_ ? currentScene_ : Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {
                             Scene* now = Director::getInstance()->getRunningScene();
                             Node* picture = CongratulationForm::coinPicture(REWARD_COINS);
                             if (!now || !picture) return;
                             if (Form* popup = UIFactory::getInstance()->showCongratulationForm(-1, picture))
                                 now->addChild(popup, 30);
                         })));
}

void SceneManager::removeUnusedTextures() {
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    Director::getInstance()->getScheduler()->schedule(
        [](float) { TextureCache::getInstance()->removeUnusedTextures(); }, this, 0.02f, 0, 0, false,
        "SCHEDULE_CLEAR");
}

void SceneManager::installMiniGameHooks() {
    MiniGTools* tools = MiniGTools::getInstance();
    tools->soundEnabledHook = [] { return SoundManage::getInstance()->isSoundOn(); };
    tools->nativeAdLoadedHook = [] { return NoxSDK::haveNativeAd(); };
    tools->showNativeAdHook = [](const Rect& rect, int kind) { NoxSDK::showNativeWithRect(rect, kind); };
    tools->hideNativeAdHook = [] { NoxSDK::hideNativeAd(); };
    tools->showLoadingNativeAdHook = [] { NoxSDK::showNativeAdForLoading(); };
    tools->pop1Hook = [] { NoxSDK::showPopADBegin(true); };
    tools->pop2Hook = [] { NoxSDK::showPopADEnd(true); };
    tools->pop2ConfirmHook = [] { NoxSDK::showPopAD("pause"); };
    tools->normalPopHook = [] { NoxSDK::showPopAD("littlegame"); };
    tools->hidePopHook = [] { NoxSDK::exitAD(nullptr); };
    tools->rejectPopAndNativeHook = [] { return NoxSDK::IsNativeWithPop(); };
    tools->randomPopAvailableHook = [] { return NoxSDK::CheckPopAdShow(); };
}
