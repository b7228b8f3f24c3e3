/*
 * Plays one piece of music and a fixed number of effects through SDL_mixer, and keeps its own
 * record of each, timed on the game clock. Because the records and durations do not depend on a
 * device, the engine also runs silently. Sounds are loaded once and cached, and a play call starts
 * the mixer before it stores a record. A one-shot's record goes when the mixer reports the end,
 * which the frame hook picks up, or when its duration has passed on the game clock, which most
 * queries check first.
 */
#include "stage/audio/AudioEngine.h"

#include "stage/audio/SoundInfo.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace stage {

namespace {

std::unique_ptr<AudioEngine> instance;
// Read when the engine opens its device, so a change takes effect with the next engine created,
// not on a running one.
AudioEngine::Device deviceChoice = AudioEngine::Device::System;

// The mixer reports finished channels and music from its own thread; update() takes them.
constexpr int MUSIC_REPORT = -1;
// Guards reports, which the mixer's thread fills and the game's thread empties.
std::mutex reportsMutex;
std::vector<int> reports;

// Only queues the number: SDL_mixer functions must not be called from this callback, and the
// effect records are not locked against its thread.
void onChannelFinished(int channel) {
    std::lock_guard<std::mutex> lock(reportsMutex);
    reports.push_back(channel);
}

void onMusicFinished() {
    std::lock_guard<std::mutex> lock(reportsMutex);
    reports.push_back(MUSIC_REPORT);
}

float clampUnit(float value) {
    if (!(value >= 0)) return 0; // NaN too
    return value > 1 ? 1 : value;
}

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64.
int mixerVolume(float unit) {
    return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME));
}

} // namespace

// With a device either chunk or music is set, depending on how the sound was loaded. Without one
// both stay null and the duration alone matters.
struct AudioEngine::Sound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    std::vector<uint8_t> data; // the encoded file, which a streamed music reads while it plays
    double duration = 0;

    // The body runs before the members are destroyed, so the music is freed while the bytes it
    // streams from still exist.
    ~Sound() {
        if (music) Mix_FreeMusic(music);
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Creates the engine on first use, and again after end(). The frame hook is what calls update().
AudioEngine* AudioEngine::getInstance() {
    if (!instance) {
        instance.reset(new AudioEngine());
        instance->openDevice();
        Director::getInstance()->addFrameHook("audio", [](float) {
            if (instance) instance->update();
        });
    }
    return instance.get();
}

void AudioEngine::end() {
    if (!instance) return;
    Director::getInstance()->removeFrameHook("audio");
    instance.reset();
}

void AudioEngine::setDevice(Device device) {
    deviceChoice = device;
}

AudioEngine::AudioEngine() = default;

// Order matters here. The callbacks are unhooked first so that halting queues no reports, playback
// stops before the sounds are freed, and the sounds go before the mixer closes. The report list
// outlives the engine, so it is emptied for the next one.
AudioEngine::~AudioEngine() {
    effects_.clear();
    music_.reset();
    if (device_ && SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        Mix_HookMusicFinished(nullptr);
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    sounds_.clear();
    closeDevice();
    std::lock_guard<std::mutex> lock(reportsMutex);
    reports.clear();
}

// Every failure leaves device_ false and the engine usable but silent.
void AudioEngine::openDevice() {
    if (deviceChoice == Device::None) return;
    // Audio that was already initialised elsewhere is not owned, so closeDevice leaves it running.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (deviceChoice == Device::Dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (deviceChoice == Device::Dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); // chosen at init
        if (!opened) {
            STAGE_LOG_INFO("audio: no audio device (%s); sounds stay silent", SDL_GetError());
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // These drivers make nothing audible, so the engine drops to its silent mode unless the dummy
    // driver was asked for.
    if (deviceChoice != Device::Dummy && driver &&
        (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)) {
        STAGE_LOG_INFO("audio: driver %s; sounds stay silent", driver);
        closeDevice();
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        STAGE_LOG_INFO("audio: cannot open the device (%s); sounds stay silent", Mix_GetError());
        // closeDevice quits the mixer only when device_ is set, which has not happened yet.
        Mix_Quit();
        closeDevice();
        return;
    }
    device_ = true;
    // freeChannel hands out numbers below CHANNELS, so the mixer needs that many.
    Mix_AllocateChannels(CHANNELS);
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void AudioEngine::closeDevice() {
    if (device_) {
        Mix_CloseAudio();
        Mix_Quit();
        device_ = false;
    }
    if (ownsAudioSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
    }
}

// Returns a pointer owned by sounds_, or null. The prefix in the key lets one file be held both as
// streamed music and as a decoded effect. A failure is remembered by plain path, so later calls
// for either kind return null without another log line.
AudioEngine::Sound* AudioEngine::loadSound(const std::string& path, bool asMusic) {
    const std::string key = (asMusic ? "music:" : "effect:") + path;
    auto found = sounds_.find(key);
    if (found != sounds_.end()) return found->second.get();
    if (reportedMissing_.count(path)) return nullptr;

    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        STAGE_LOG_WARN("missing sound: %s", path.c_str());
        reportedMissing_.insert(path);
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    sound->data = FileUtils::getInstance()->getDataFromFile(fullPath);
    // Read from the encoded bytes rather than from the mixer, so that it is known without a device
    // too.
    const std::optional<double> duration = soundDurationSeconds(sound->data.data(), sound->data.size());
    if (!duration) {
        STAGE_LOG_WARN("unreadable sound (not Ogg Vorbis or WAVE): %s", path.c_str());
        reportedMissing_.insert(path);
        return nullptr;
    }
    sound->duration = *duration;
    if (device_) {
        // SDL reads this memory in place without copying it, so the bytes must outlive streamed
        // music. The 1 passed to the loaders makes them close the reader.
        SDL_RWops* rw = SDL_RWFromConstMem(sound->data.data(), static_cast<int>(sound->data.size()));
        if (asMusic) {
            sound->music = Mix_LoadMUS_RW(rw, 1);
        } else {
            sound->chunk = Mix_LoadWAV_RW(rw, 1);
            sound->data.clear(); // decoded into the chunk
            sound->data.shrink_to_fit();
        }
        if (!sound->music && !sound->chunk) {
            STAGE_LOG_WARN("undecodable sound %s: %s", path.c_str(), Mix_GetError());
            reportedMissing_.insert(path);
            return nullptr;
        }
    } else {
        sound->data.clear();
        sound->data.shrink_to_fit();
    }
    Sound* result = sound.get();
    sounds_[key] = std::move(sound);
    return result;
}

void AudioEngine::update() {
    takeMixerReports();
    expire();
}

void AudioEngine::takeMixerReports() {
    std::vector<int> taken;
    {
        std::lock_guard<std::mutex> lock(reportsMutex);
        // Swapping keeps the lock short. It happens before the early return below, so the list
        // does not grow when reports are ignored.
        taken.swap(reports);
    }
    // On the simulated clock the game clock alone says when a sound ends, as in a silent run.
    if (!device_ || Clock::isSimulated()) return;
    for (int channel : taken) {
        if (channel == MUSIC_REPORT) {
            // A report for music that was replaced since is stale: the new one plays.
            if (music_ && !music_->loop && Mix_PlayingMusic() == 0) music_.reset();
            continue;
        }
        // The channel has been given to a newer effect since the report, and that one must keep
        // its record.
        if (Mix_Playing(channel) != 0) continue;
        for (auto it = effects_.begin(); it != effects_.end(); ++it) {
            if (it->second.channel == channel && !it->second.loop) {
                // The channel has already stopped, so no halt is needed. The erase invalidates the
                // iterator, hence the break.
                endEffect(it, false);
                break;
            }
        }
    }
}

// Ends one-shots whose time is up on the game clock; loops are skipped. Music is halted as well,
// while effects are dropped without a halt, so the mixer may play out what is left of them.
void AudioEngine::expire() {
    const double now = Clock::gameSeconds();
    if (music_ && !music_->loop && music_->playback.elapsed(now) >= music_->duration) {
        if (device_) Mix_HaltMusic();
        music_.reset();
    }
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Taken first because endEffect erases the current entry.
        auto next = std::next(it);
        if (!it->second.loop && it->second.playback.elapsed(now) >= it->second.duration) endEffect(it, false);
        it = next;
    }
}

// The channel is copied before the erase destroys the effect that holds it.
void AudioEngine::endEffect(std::map<unsigned, Effect>::iterator it, bool halt) {
    const int channel = it->second.channel;
    effects_.erase(it);
    if (device_ && halt) Mix_HaltChannel(channel);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    loadSound(path, true);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Runs before loading, so the old music stops even when the new one cannot be played.
    stopBackgroundMusic();
    Sound* sound = loadSound(path, true);
    if (!sound) return;
    // For music, 1 means play once. Mix_PlayChannel counts extra repeats instead, so playEffect
    // passes 0 for the same result.
    if (device_ && Mix_PlayMusic(sound->music, loop ? -1 : 1) != 0) {
        STAGE_LOG_WARN("cannot play music %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    music_ = std::make_unique<Music>();
    music_->path = path;
    music_->loop = loop;
    music_->duration = sound->duration;
    music_->playback.startedAt = Clock::gameSeconds();
}

void AudioEngine::stopBackgroundMusic() {
    if (!music_) return;
    music_.reset();
    // Halting queues a finish report. If new music starts before the next update, takeMixerReports
    // sees it playing and ignores that report.
    if (device_) Mix_HaltMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    // Music that ended since the last frame is dropped here instead of being paused.
    expire();
    if (!music_ || music_->playback.paused()) return;
    music_->playback.pausedAt = Clock::gameSeconds();
    if (device_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (!music_ || !music_->playback.paused()) return;
    // Paused at 12 and resumed at 15, the total grows by 3 seconds. The -1 set next marks the
    // music as not paused.
    music_->playback.pausedTotal += Clock::gameSeconds() - music_->playback.pausedAt;
    music_->playback.pausedAt = -1;
    if (device_) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    expire();
    return music_ && !music_->playback.paused();
}

std::string AudioEngine::currentMusicPath() {
    expire();
    return music_ ? music_->path : std::string();
}

bool AudioEngine::isBackgroundMusicLooping() {
    expire();
    return music_ && music_->loop;
}

double AudioEngine::getBackgroundMusicTime() {
    expire();
    return music_ ? music_->playback.elapsed(Clock::gameSeconds()) : 0.0;
}

void AudioEngine::preloadEffect(const std::string& path) {
    loadSound(path, false);
}

// Picks by the engine's own records, not the mixer's state, so it works silently too. When it has
// to evict, it removes that effect's record and halts its channel before returning the number.
int AudioEngine::freeChannel() {
    bool used[CHANNELS] = {};
    for (const auto& entry : effects_)
        used[entry.second.channel] = true;
    for (int c = 0; c < CHANNELS; ++c)
        if (!used[c]) return c;
    // Every channel is taken: the oldest one-shot gives way, else the oldest loop.
    auto victim =
        std::find_if(effects_.begin(), effects_.end(), [](const auto& e) { return !e.second.loop; });
    if (victim == effects_.end()) victim = effects_.begin();
    const int channel = victim->second.channel;
    endEffect(victim, true);
    return channel;
}

// Master volume and gain multiply: 0.5 and 0.5 give 0.25, which is 32 for the mixer.
void AudioEngine::applyChannelVolume(const Effect& effect) const {
    if (device_) Mix_Volume(effect.channel, mixerVolume(effectsVolume_ * clampUnit(effect.gain)));
}

// Returns the id for the other effect calls, or 0 when nothing was started. Finished effects are
// expired first so that their channels are free before a playing one is evicted.
unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    (void)pitch; // the mixer has no pitch control; effects play at their own pitch
    expire();
    Sound* sound = loadSound(path, false);
    if (!sound) return 0;
    Effect effect;
    effect.path = path;
    effect.loop = loop;
    effect.gain = gain;
    effect.duration = sound->duration;
    effect.channel = freeChannel();
    effect.playback.startedAt = Clock::gameSeconds();
    if (device_) {
        // Set before playback starts, since the channel still has the volume of its last sound.
        applyChannelVolume(effect);
        const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        // Panning lowers the far side and leaves the near one full: a pan of 0.5 gives left 128
        // and right 255. A pan that is not finite counts as centre.
        const auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1)));
        const auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1)));
        Mix_SetPanning(effect.channel, left, right); // 255/255 removes the panning of an earlier sound
        if (Mix_PlayChannel(effect.channel, sound->chunk, loop ? -1 : 0) < 0) {
            STAGE_LOG_WARN("cannot play effect %s: %s", path.c_str(), Mix_GetError());
            return 0;
        }
    }
    const unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1; // 0 stays "no effect"
    effects_[id] = std::move(effect);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it != effects_.end()) endEffect(it, true);
}

void AudioEngine::stopAllEffects() {
    effects_.clear();
    if (device_) Mix_HaltChannel(-1);
}

void AudioEngine::pauseEffect(unsigned id) {
    expire();
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.playback.paused()) return;
    it->second.playback.pausedAt = Clock::gameSeconds();
    if (device_) Mix_Pause(it->second.channel);
}

void AudioEngine::resumeEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end() || !it->second.playback.paused()) return;
    Playback& playback = it->second.playback;
    playback.pausedTotal += Clock::gameSeconds() - playback.pausedAt;
    playback.pausedAt = -1;
    if (device_) Mix_Resume(it->second.channel);
}

// A paused effect still counts as playing here, unlike paused music in isBackgroundMusicPlaying.
bool AudioEngine::isEffectPlaying(unsigned id) {
    expire();
    return effects_.count(id) != 0;
}

std::vector<AudioEngine::PlayingEffect> AudioEngine::playingEffects() {
    expire();
    std::vector<PlayingEffect> list;
    for (const auto& entry : effects_)
        list.push_back({entry.first, entry.second.path, entry.second.loop});
    return list;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    if (device_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    // Each channel holds the product of master volume and gain, so effects already playing need it
    // worked out again.
    for (const auto& entry : effects_)
        applyChannelVolume(entry.second);
}

} // namespace stage
