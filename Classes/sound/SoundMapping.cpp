/*
 * Turns a sound id into a file path by indexing one table, then moves the voice lines into the
 * Chinese folder when the language flag asks for it. The flag is shared by the whole program and
 * read on every lookup, so a change affects the next path asked for, not sounds already playing.
 */
#include "sound/SoundMapping.h"

#include "stage/core/Log.h"

namespace {

// Until setLanguageFlag is called, lookups give the default voices.
int languageFlag = 0;

// The position in this table is the id, so its order must match RES_SOUND_ID. A new sound needs an
// entry in both, at the same place: with too few rows the compiler fills the end with null
// pointers, and building a string from one of those is undefined.
constexpr const char* DEFAULT_PATHS[SOUND_COUNT] = {
    "res/Sound/android/music_logo.ogg",              // 0
    "res/Sound/android/music_game.ogg",              // 1
    "res/Sound/android/effect_beginbutton.ogg",      // 2
    "res/Sound/android/effect_dianji.ogg",           // 3
    "res/Sound/android/effect_chooseroom.ogg",       // 4
    "res/Sound/android/effect_xifashui.ogg",         // 5
    "res/Sound/android/effect_chongtian.ogg",        // 6
    "res/Sound/android/effect_linyu.ogg",            // 7
    "res/Sound/android/effect_mianqian.ogg",         // 8
    "res/Sound/android/effect_camo.ogg",             // 9
    "res/Sound/android/effect_chuifengji.ogg",       // 10
    "res/Sound/android/effect_jiashi.ogg",           // 11
    "res/Sound/android/effect_qudou.ogg",            // 12
    "res/Sound/android/effect_xiannvbang.ogg",       // 13
    "res/Sound/android/effect_camera.ogg",           // 14
    "res/Sound/android/effect_jiesuo.ogg",           // 15
    "res/Sound/android/effect_fadai.ogg",            // 16
    "res/Sound/android/effect_niujingtou.ogg",       // 17
    "res/Sound/android/effect_jiandao.ogg",          // 18
    "res/Sound/android/effect_tiepian.ogg",          // 19
    "res/Sound/android/effect_diaoluo.ogg",          // 20
    "res/Sound/android/effect_kuangtanchu.ogg",      // 21
    "res/Sound/android/effect_kuangshouhui.ogg",     // 22
    "res/Sound/android/effect_huazhuang.ogg",        // 23
    "res/Sound/android/effect_tumo.ogg",             // 24
    "res/Sound/android/effect_bkbchuxian.ogg",       // 25
    "res/Sound/android/effect_bkbfeiru.ogg",         // 26
    "res/Sound/android/effect_bkbzengjia.ogg",       // 27
    "res/Sound/android/effect_jizhe.ogg",            // 28
    "res/Sound/android/todressroom.ogg",             // 29
    "res/Sound/android/hi.ogg",                      // 30
    "res/Sound/android/hahaha.ogg",                  // 31
    "res/Sound/android/Looking_good.ogg",            // 32
    "res/Sound/android/How_do_I_look.ogg",           // 33
    "res/Sound/android/Great.ogg",                   // 34
    "res/Sound/android/I_love_it.ogg",               // 35
    "res/Sound/android/cool.ogg",                    // 36
    "res/Sound/android/good.ogg",                    // 37
    "res/Sound/android/Its_great.ogg",               // 38
    "res/Sound/android/Its_perfect.ogg",             // 39
    "res/Sound/android/well_done.ogg",               // 40
    "res/Sound/android/effect_housechange.ogg",      // 41
    "res/Sound/android/effect_roomjiesuo.ogg",       // 42
    "res/Sound/android/effect_kaibaoxiangdaoju.ogg", // 43
    "res/Sound/android/effect_kaibaoxiangjinbi.ogg", // 44
    "res/Sound/android/effect_xuanzejuese.ogg",      // 45
    "res/Sound/android/effect_liwudiaoluo.ogg",      // 46
    "res/Sound/android/jianzi.ogg",                  // 47
    "res/Sound/android/zhuanpan.ogg",                // 48
    "res/Sound/android/effect_buyitem.ogg",          // 49
};

// The Chinese voices are the same spoken lines (29 to 40) one folder down, in "cn/".
constexpr int FIRST_VOICE = 29;
// Both ends are inclusive. A voice added outside this range would keep its default recording in
// Chinese.
constexpr int LAST_VOICE = 40;
// The voice paths must begin with exactly this text, closing slash included, because its length
// decides how much is cut off them.
const std::string ANDROID_FOLDER = "res/Sound/android/";

} // namespace

std::string SoundMapping::getSoundPath(int id) {
    if (id < 0 || id >= SOUND_COUNT) {
        STAGE_ASSERT(id >= 0 && id < SOUND_COUNT);
        // If the assertion lets the program go on, the empty path tells playMusic and playSound to
        // play nothing.
        return {};
    }
    const std::string path = DEFAULT_PATHS[id];
    // Any flag other than 1 counts as the default language.
    if (languageFlag != 1 || id < FIRST_VOICE || id > LAST_VOICE) return path;
    // With flag 1, id 30 is "res/Sound/android/hi.ogg"; cutting the 18 characters of the folder
    // leaves "hi.ogg", and the result is "res/Sound/android/cn/hi.ogg".
    return ANDROID_FOLDER + "cn/" + path.substr(ANDROID_FOLDER.size());
}

void SoundMapping::setLanguageFlag(int flag) {
    languageFlag = flag;
}

int SoundMapping::getLanguageFlag() {
    return languageFlag;
}
