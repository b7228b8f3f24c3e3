/*
 * Connects the mini-games to the program around them and gives them shared sound, animation, time
 * and coordinate helpers. Ad, sound-setting and result requests go out through optional
 * std::function hooks, so an unset hook turns a request into a no-op or the answer false. Playback
 * checks the id and the sound setting before the audio engine is reached. Leaving works once per
 * entry: enterModule() arms a flag, and returnGameMainScene() clears it, stops sound, drops the
 * sheets and armatures, reports the result and pops the scene.
 */
#include "minigames/MiniGTools.h"

#include "platform/NoxSDK.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/audio/AudioEngine.h"
#include "stage/core/Action.h"
#include "stage/core/Animation.h"
#include "stage/core/AnimationCache.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/Node.h"
#include "stage/core/Scheduler.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/TextureCache.h"
#include "stage/ui/Widget.h"

#include <cstdio>
#include <vector>

using namespace stage;

namespace {

// The test matters because calling an empty std::function throws std::bad_function_call.
template <typename F, typename... A> void call(const F& hook, A... args) {
    if (hook) hook(args...);
}
bool ask(const std::function<bool()>& hook) {
    return hook ? hook() : false;
}

// Each row: the OGG that plays (the MP3 twin has the same name) and whether it is music.
struct SoundRow {
    const char* ogg;
    bool music;
};
// Indexed directly by EFFECT_MUSIC, so the row order must follow the enum: EFFECT_ROPE is 11 and
// the twelfth row is rope.ogg. A sound added to the enum needs its row at the same position, since
// a missing last row would compile and leave a null name.
constexpr SoundRow SOUNDS[EFFECT_MUSIC_COUNT] = {
    {"Minigames/Sound/catmiaomiao.ogg", false},  {"Minigames/Sound/coin1.ogg", false},
    {"Minigames/Sound/coin2.ogg", false},        {"Minigames/Sound/decreasetime.ogg", false},
    {"Minigames/Sound/increasetime.ogg", false}, {"Minigames/Sound/escape.ogg", false},
    {"Minigames/Sound/hit1.ogg", false},         {"Minigames/Sound/hit2.ogg", false},
    {"Minigames/Sound/hit3.ogg", false},         {"Minigames/Sound/hit4.ogg", false},
    {"Minigames/Sound/hitmouse.ogg", false},     {"Minigames/Sound/rope.ogg", true},
    {"Minigames/Sound/button.ogg", false},       {"Minigames/Sound/321.ogg", false},
    {"Minigames/Sound/go.ogg", false},           {"Minigames/Sound/damage.ogg", false},
    {"Minigames/Sound/junk.ogg", false},         {"Minigames/Sound/catbg.ogg", true},
    {"Minigames/Sound/fishbg.ogg", true},        {"Minigames/Sound/mousebg.ogg", true},
    {"Minigames/Sound/gamewin.ogg", true},       {"Minigames/Sound/gameover.ogg", true},
};

// EFFECT_MUSIC_COUNT itself is rejected: ids 0 to 21 pass, 22 does not.
bool validSound(EFFECT_MUSIC id) {
    return id >= 0 && id < EFFECT_MUSIC_COUNT;
}

// The sheets the three games load from the language folder, dropped when the module is left.
constexpr const char* GAME_SHEETS[] = {"FindCat/FindCatAni.plist", "Fishing/Fishing.plist",
                                       "HitMouse/hitmouse.plist"};
constexpr const char* GAME_ARMATURES[] = {"FindCat/FindCatAni.json", "HitMouse/HitMouseAni.json"};

} // namespace

// Created on the first call and never deleted, so it can serve as a scheduler target that outlives
// the scenes.
MiniGTools* MiniGTools::getInstance() {
    static MiniGTools* instance = new MiniGTools();
    return instance;
}

bool MiniGTools::isSoundEnabled() {
    return ask(soundEnabledHook);
}
bool MiniGTools::isNativeAdLoaded() {
    return ask(nativeAdLoadedHook);
}
// The hook receives the node's rectangle as it is at this moment, so a node that moves later needs
// another call.
void MiniGTools::showNativeAd(Node* node, int type) {
    if (node) call(showNativeAdHook, toWorldRect(node), type);
}
void MiniGTools::hideNativeAd() {
    call(hideNativeAdHook);
}
void MiniGTools::showLoadingNativeAd() {
    call(showLoadingNativeAdHook);
}
bool MiniGTools::isPopAdLoaded() {
    return ask(popAdLoadedHook);
}
void MiniGTools::showPop1() {
    call(pop1Hook);
}
void MiniGTools::showPopAd(float) {
    call(pop1Hook);
}
void MiniGTools::showPop2() {
    call(pop2Hook);
}
void MiniGTools::showPop2AndConfirm() {
    call(pop2Hook);
    call(pop2ConfirmHook);
}
void MiniGTools::showNormalPopAd() {
    call(normalPopHook);
}
void MiniGTools::hidePopAd() {
    call(hidePopHook);
}
void MiniGTools::showBannerAd() {
    call(showBannerHook);
}
void MiniGTools::hideBannerAd() {
    call(hideBannerHook);
}
bool MiniGTools::isRejectPopAndNative() {
    return ask(rejectPopAndNativeHook);
}
bool MiniGTools::isShowRandomPopAvailable() {
    return ask(randomPopAvailableHook);
}

void MiniGTools::SetResultCallback(std::function<void(int)> callback) {
    resultHook = std::move(callback);
}

void MiniGTools::reportResult(int result) {
    // Taking the callback out first lets it register a new one while it runs without that one
    // being wiped afterwards. The explicit nullptr is needed because a moved-from std::function is
    // not guaranteed to be empty.
    std::function<void(int)> hook = std::move(resultHook);
    resultHook = nullptr;
    call(hook, result);
}

void MiniGTools::returnGameMainScene(int result) {
    // The flag falls before anything else happens, so a call made again from the result callback
    // returns here. Without this, a second popScene() would remove the scene below the module.
    if (!inModule_) return;
    inModule_ = false;
    STAGE_LOG_DEBUG("leaving the mini-games with result %d", result);
    stopAllSound();
    hideBannerAd();
    const std::string folder = NoxSDK::getGameLanguage();
    for (const char* sheet : GAME_SHEETS)
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(folder + sheet);
    for (const char* armature : GAME_ARMATURES)
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(folder + armature);
    // The module's scene still holds its textures here, so the sweep waits 0.02 s, until after the
    // pop. It is scheduled on this object because a timer on a layer of the module would go away
    // with its scene.
    Director::getInstance()->getScheduler()->schedule(
        [](float) { TextureCache::getInstance()->removeUnusedTextures(); }, this, 0.02f, 0, 0, false,
        "MINI_CLEAR_TEXTURES");
    // The callback runs while the module's scene is still on the stack; the pop comes after it.
    reportResult(result);
    Director::getInstance()->popScene();
}

const char* MiniGTools::soundFile(EFFECT_MUSIC id) {
    return validSound(id) ? SOUNDS[id].ogg : "";
}
bool MiniGTools::isMusic(EFFECT_MUSIC id) {
    return validSound(id) && SOUNDS[id].music;
}

unsigned MiniGTools::playEffect(EFFECT_MUSIC id, bool loop) {
    if (!validSound(id) || !isSoundEnabled()) return 0;
    return AudioEngine::getInstance()->playEffect(SOUNDS[id].ogg, loop, 1.0f, 0.0f, 1.0f);
}

void MiniGTools::playBgMusic(EFFECT_MUSIC id, bool loop) {
    if (!validSound(id) || !isSoundEnabled()) return;
    // The old track is stopped only once the new one is known to be allowed, so a bad id or
    // disabled sound leaves the current music alone.
    AudioEngine::getInstance()->stopBackgroundMusic();
    AudioEngine::getInstance()->playBackgroundMusic(SOUNDS[id].ogg, loop);
}

void MiniGTools::stopEffect(unsigned handle) {
    AudioEngine::getInstance()->stopEffect(handle);
}
void MiniGTools::stopBgMusic(bool) {
    AudioEngine::getInstance()->stopBackgroundMusic();
}

void MiniGTools::stopAllSound() {
    AudioEngine::getInstance()->stopAllEffects();
    AudioEngine::getInstance()->stopBackgroundMusic();
}

void MiniGTools::preloadAllEffect() {
    AudioEngine* audio = AudioEngine::getInstance();
    // Music and effects have separate preload calls in the engine, and the row's flag picks the
    // one that fits.
    for (const SoundRow& row : SOUNDS) {
        if (row.music)
            audio->preloadBackgroundMusic(row.ogg);
        else
            audio->preloadEffect(row.ogg);
    }
}

void MiniGTools::unloadAllEffect() {
    // The engine keeps decoded effects until it closes; stopping them is all there is to undo.
    AudioEngine::getInstance()->stopAllEffects();
}

void MiniGTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    std::vector<SpriteFrame*> frames;
    char frameName[256];
    // Frame numbers start at 1 and count is exclusive: a count of 5 tries 01 to 04.
    for (int i = 1; i < count; ++i) {
        std::snprintf(frameName, sizeof frameName, "%s%02d.png", prefix.c_str(), i);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        if (!frame) break;
        frames.push_back(frame);
    }
    if (frames.empty()) return;
    AnimationCache::getInstance()->addAnimation(Animation::createWithSpriteFrames(frames, 0.1f, 1), name);
}

void MiniGTools::removeAnimation(const std::string& name) {
    if (AnimationCache::getInstance()->hasAnimation(name))
        AnimationCache::getInstance()->removeAnimation(name);
}

std::string MiniGTools::intToTime(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    // The minutes wrap at 60 and no hours are shown: 3725 seconds are 62 minutes and 5 seconds,
    // which gives "2:05".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60 % 60, seconds % 60);
    return text;
}

void MiniGTools::delayEnableWidget(ui::Widget* widget) {
    if (!widget) return;
    widget->setEnabled(false);
    // The wait runs as an action of the widget, so stopping the widget's actions within the half
    // second leaves it disabled.
    widget->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([widget] { widget->setEnabled(true); })));
}

Vec2 MiniGTools::toWorldPoint(Node* node) {
    if (!node) return Vec2::ZERO;
    Node* parent = node->getParent();
    // A node's position is in its parent's space, so the parent converts it; without a parent it
    // already counts as world space.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Rect MiniGTools::toWorldRect(Node* node) {
    if (!node) return Rect::ZERO;
    Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space too, so its corner goes through the parent while
    // its size is kept.
    if (Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}
