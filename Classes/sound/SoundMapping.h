#pragma once

#include <string>

// Every sound of the salon by number; other code names sounds by these ids. 0 and 1 are music,
// the rest effects; 29 to 40 are the spoken lines, which have a Chinese recording.
enum RES_SOUND_ID {
    SOUND_MUSIC_LOGO = 0,
    SOUND_MUSIC_GAME = 1,
    SOUND_EFFECT_BEGINBUTTON = 2,
    SOUND_EFFECT_DIANJI = 3,
    SOUND_EFFECT_CHOOSEROOM = 4,
    SOUND_EFFECT_XIFASHUI = 5,
    SOUND_EFFECT_CHONGTIAN = 6,
    SOUND_EFFECT_LINYU = 7,
    SOUND_EFFECT_MIANQIAN = 8,
    SOUND_EFFECT_CAMO = 9,
    SOUND_EFFECT_CHUIFENGJI = 10,
    SOUND_EFFECT_JIASHI = 11,
    SOUND_EFFECT_QUDOU = 12,
    SOUND_EFFECT_XIANNVBANG = 13,
    SOUND_EFFECT_CAMERA = 14,
    SOUND_EFFECT_JIESUO = 15,
    SOUND_EFFECT_FADAI = 16,
    SOUND_EFFECT_NIUJINGTOU = 17,
    SOUND_EFFECT_JIANDAO = 18,
    SOUND_EFFECT_TIEPIAN = 19,
    SOUND_EFFECT_DIAOLUO = 20,
    SOUND_EFFECT_KUANGTANCHU = 21,
    SOUND_EFFECT_KUANGSHOUHUI = 22,
    SOUND_EFFECT_HUAZHUANG = 23,
    SOUND_EFFECT_TUMO = 24,
    SOUND_EFFECT_BKBCHUXIAN = 25,
    SOUND_EFFECT_BKBFEIRU = 26,
    SOUND_EFFECT_BKBZENGJIA = 27,
    SOUND_EFFECT_JIZHE = 28,
    SOUND_TODRESSROOM = 29,
    SOUND_HI = 30,
    SOUND_HAHAHA = 31,
    SOUND_LOOKING_GOOD = 32,
    SOUND_HOW_DO_I_LOOK = 33,
    SOUND_GREAT = 34,
    SOUND_I_LOVE_IT = 35,
    SOUND_COOL = 36,
    SOUND_GOOD = 37,
    SOUND_ITS_GREAT = 38,
    SOUND_ITS_PERFECT = 39,
    SOUND_WELL_DONE = 40,
    SOUND_EFFECT_HOUSECHANGE = 41,
    SOUND_EFFECT_ROOMJIESUO = 42,
    SOUND_EFFECT_KAIBAOXIANGDAOJU = 43,
    SOUND_EFFECT_KAIBAOXIANGJINBI = 44,
    SOUND_EFFECT_XUANZEJUESE = 45,
    SOUND_EFFECT_LIWUDIAOLUO = 46,
    SOUND_JIANZI = 47,
    SOUND_ZHUANPAN = 48,
    SOUND_EFFECT_BUYITEM = 49,
    SOUND_COUNT = 50
};

class SoundMapping {
  public:
    // The file of a sound id: the Chinese table when the language flag is 1, else the default one.
    // An id outside 0..49 is a broken expectation: the assertion hook and "".
    static std::string getSoundPath(int id);
    static bool isMusic(int id) { return id == SOUND_MUSIC_LOGO || id == SOUND_MUSIC_GAME; }

    // The player's language flag (1 picks the Chinese voice clips); the player record sets it.
    static void setLanguageFlag(int flag);
    static int getLanguageFlag();
};
