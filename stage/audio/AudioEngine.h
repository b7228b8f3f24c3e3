#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace stage {

// One background music track and any number of effects, over SDL_mixer. Paths are game names
// resolved through FileUtils ("res/Sound/android/hi.ogg"); a missing or unreadable file gives one
// log line, plays nothing and, for an effect, the id 0.
//
// Without an audio device (SDL's dummy driver, or a device that does not open) everything stays
// silent but the bookkeeping is the same: what music plays, which effects play, and a one-shot
// sound ends once its playing time has passed on the game clock. update() runs once per frame on
// the main thread (a director frame hook named "audio", added when the engine starts); it ends
// finished sounds and takes what the mixer's thread reported.
class AudioEngine {
  public:
    static constexpr int CHANNELS = 32;

    struct PlayingEffect {
        unsigned id = 0;
        std::string path;
        bool loop = false;
    };

    static AudioEngine* getInstance();
    // Stops everything, frees the decoded sounds and closes the device (teardown, tests).
    static void end();
    // System: the machine's device, silent with SDL's dummy driver or when none opens. None: always
    // silent. Dummy: the real mixer on SDL's dummy driver (tests). Takes effect at the next start.
    enum class Device { System, None, Dummy };
    static void setDevice(Device device);

    void update();
    bool hasDevice() const { return device_; }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Started, not stopped, not paused and (played once) not yet at its end.
    bool isBackgroundMusicPlaying();
    // The path of the music that plays or is paused; "" for none.
    std::string currentMusicPath();
    bool isBackgroundMusicLooping();
    // Seconds the current music has played since it was started (pauses left out; a loop keeps
    // counting); 0 for none.
    double getBackgroundMusicTime();

    void preloadEffect(const std::string& path);
    // Pitch is accepted and ignored; pan runs from -1 (left) to 1 (right), gain from 0 to 1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    bool isEffectPlaying(unsigned id);
    // Effects that play or are paused, by id.
    std::vector<PlayingEffect> playingEffects();

    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

  private:
    struct Sound;
    // Time on the game clock that a sound has played, paused spans left out.
    struct Playback {
        double startedAt = 0;
        double pausedAt = -1;
        double pausedTotal = 0;
        bool paused() const { return pausedAt >= 0; }
        double elapsed(double now) const { return (paused() ? pausedAt : now) - startedAt - pausedTotal; }
    };
    struct Effect {
        std::string path;
        bool loop = false;
        int channel = 0;
        float gain = 1;
        double duration = 0;
        Playback playback;
    };
    struct Music {
        std::string path;
        bool loop = false;
        double duration = 0;
        Playback playback;
    };

    AudioEngine();
    void openDevice();
    void closeDevice();
    Sound* loadSound(const std::string& path, bool asMusic);
    void expire();
    void takeMixerReports();
    int freeChannel();
    void endEffect(std::map<unsigned, Effect>::iterator it, bool halt);
    void applyChannelVolume(const Effect& effect) const;

    bool device_ = false;
    bool ownsAudioSubsystem_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::set<std::string> reportedMissing_;
    std::map<unsigned, Effect> effects_;
    std::unique_ptr<Music> music_;
};

} // namespace stage
