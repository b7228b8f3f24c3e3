#pragma once

#include <map>

// The salon's one background music track and its effects, by RES_SOUND_ID. Keeps the music and
// sound switches of the settings card, the music that should be playing (so that switching music
// back on resumes it) and the looping effects (so that they can be stopped by id).
class SoundManage {
  public:
    static SoundManage* getInstance();
    // Teardown (the scene manager) and tests.
    static void destroyInstance();

    void playMusic(int id);
    void stopMusic();
    // Returns the audio engine's effect id; 0 when sound is off or nothing could play.
    unsigned int playSound(int id, bool loop = false);
    void stopSound(int id);

    void setMusicOn(bool on);
    void setSoundOn(bool on);
    bool isMusicOn() const { return musicOn; }
    bool isSoundOn() const { return soundOn; }
    int getCurrentMusic() const { return currentMusic; }

    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

  private:
    SoundManage();
    bool isStillLooping(unsigned int effectId) const;

    bool musicOn = true;
    bool soundOn = true;
    int currentMusic = -1;
    std::map<int, unsigned int> loopingEffects; // sound id -> engine effect id
};
