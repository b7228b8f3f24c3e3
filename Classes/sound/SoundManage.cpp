/*
 * Plays music and effects through the audio engine, asking SoundMapping for the path at the moment
 * of each call. The wanted music id is kept even while music is switched off, which is how the
 * switch knows what to start again. A looping effect leaves its engine id in a map, where
 * stopSound finds it by sound id; one-shot effects run out by themselves.
 */
#include "sound/SoundManage.h"

#include "sound/SoundMapping.h"
#include "stage/audio/AudioEngine.h"
#include "stage/core/Log.h"
#include "stage/core/UserDefault.h"

#include <memory>

using stage::AudioEngine;

namespace {
std::unique_ptr<SoundManage> instance;
} // namespace

SoundManage* SoundManage::getInstance() {
    if (!instance) instance.reset(new SoundManage());
    return instance.get();
}

void SoundManage::destroyInstance() {
    instance.reset();
}

SoundManage::SoundManage() {
    AudioEngine* audio = AudioEngine::getInstance();
    for (int id = 0; id < SOUND_COUNT; ++id) {
        // The path follows the language flag at this moment, so the voices preloaded are those of
        // the language set before the first getInstance call.
        const std::string path = SoundMapping::getSoundPath(id);
        if (SoundMapping::isMusic(id))
            audio->preloadBackgroundMusic(path);
        else
            audio->preloadEffect(path);
    }
}

void SoundManage::playMusic(int id) {
    // Asking for the current track again does not restart it. To start it over, call stopMusic
    // first, which resets the id to -1.
    if (id == currentMusic) return;
    const std::string path = SoundMapping::getSoundPath(id);
    if (path.empty()) return;
    // Stored before the switch is looked at: playMusic(1) with music off starts nothing, but a
    // later setMusicOn(true) plays track 1.
    currentMusic = id;
    if (!musicOn) return;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(path, true);
}

void SoundManage::stopMusic() {
    // With the id forgotten, switching music on stays silent until the next playMusic.
    currentMusic = -1;
    AudioEngine::getInstance()->stopBackgroundMusic();
}

// An effect that has ended is no longer in the engine's list and gives false, so playSound may
// start that loop anew.
bool SoundManage::isStillLooping(unsigned int effectId) const {
    for (const auto& effect : AudioEngine::getInstance()->playingEffects())
        if (effect.id == effectId) return effect.loop;
    return false;
}

unsigned int SoundManage::playSound(int id, bool loop) {
    if (!soundOn) return 0;
    const std::string path = SoundMapping::getSoundPath(id);
    if (path.empty()) return 0;
    STAGE_LOG_DEBUG("sound %d %s%s", id, path.c_str(), loop ? " (loop)" : "");
    auto remembered = loopingEffects.find(id);
    // A loop of this sound that still plays is the one stopSound will stop; a second copy could
    // never be stopped, so it is not started.
    if (loop && remembered != loopingEffects.end() && isStillLooping(remembered->second))
        return remembered->second;
    const unsigned int effectId = AudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    // An effect id of 0 means that nothing started, so there is nothing to remember. A one-shot is
    // not stored either, hence stopSound cannot cut it short.
    if (loop && effectId != 0) loopingEffects[id] = effectId;
    return effectId;
}

void SoundManage::stopSound(int id) {
    auto remembered = loopingEffects.find(id);
    // A sound that was never looped, or was already stopped, is ignored.
    if (remembered == loopingEffects.end()) return;
    AudioEngine::getInstance()->stopEffect(remembered->second);
    loopingEffects.erase(remembered);
}

void SoundManage::setMusicOn(bool on) {
    musicOn = on;
    AudioEngine* audio = AudioEngine::getInstance();
    if (on && currentMusic != -1) {
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic(SoundMapping::getSoundPath(currentMusic), true);
    } else if (!on && !audio->currentMusicPath().empty()) {
        audio->stopBackgroundMusic();
    }
    stage::UserDefault* store = stage::UserDefault::getInstance();
    store->setBoolForKey("IS_MUSIC_ON", on);
    store->flush();
}

void SoundManage::setSoundOn(bool on) {
    soundOn = on;
    AudioEngine* audio = AudioEngine::getInstance();
    for (const auto& entry : loopingEffects) {
        if (on)
            audio->playEffect(SoundMapping::getSoundPath(entry.first), false, 1.0f, 0.0f, 1.0f);
        else
            audio->stopEffect(entry.second);
    }
    stage::UserDefault* store = stage::UserDefault::getInstance();
    store->setBoolForKey("IS_SOUND_ON", on);
    store->flush();
}

void SoundManage::setBackgroundMusicVolume(float volume) {
    AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

float SoundManage::getBackgroundMusicVolume() const {
    return AudioEngine::getInstance()->getBackgroundMusicVolume();
}

void SoundManage::setEffectsVolume(float volume) {
    AudioEngine::getInstance()->setEffectsVolume(volume);
}

float SoundManage::getEffectsVolume() const {
    return AudioEngine::getInstance()->getEffectsVolume();
}
