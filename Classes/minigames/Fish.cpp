/*
 * Holds the table of fish sorts and makes the sprites for them. A random draw becomes a sort in
 * fishForDraw, create stores that sort in the sprite, and data() leads from the sprite back to its
 * row. A sort is the index of its row, so the table and BOUNDS must keep the same order.
 */
#include "minigames/Fish.h"

#include "stage/audio/AudioEngine.h"

using namespace stage;

// id, image ("fiah" as the sheet spells it), swim time, kind, value, hooked anchor, hooked
// rotation, weight.
const _FishData fishLevelDatas[_fishDataCounts] = {
    {0, "fishing_ani_fiah_01.png", 12.0f, FISH_COINS, 2, 0.1f, 0.3f, 90, 1.0f},
    {1, "fishing_ani_fiah_02.png", 15.0f, FISH_COINS, 1, 0.1f, 0.3f, 90, 1.0f},
    {2, "fishing_ani_fiah_03.png", 9.0f, FISH_COINS, 2, 0.4f, 0.9f, 0, 1.0f},
    {3, "fishing_ani_fiah_04.png", 12.0f, FISH_TIME_PENALTY, 5, 0.1f, 0.2f, 90, 1.0f},
    {4, "fishing_ani_fiah_05.png", 7.5f, FISH_TIME_PENALTY, 10, 0.1f, 0.2f, 90, 1.0f},
    {5, "fishing_ani_fiah_06.png", 10.5f, FISH_TIME_BONUS, 5, 0.1f, 0.2f, 90, 1.0f},
    {6, "fishing_ani_fiah_07.png", 7.5f, FISH_TIME_BONUS, 10, 0.1f, 0.2f, 90, 1.0f},
    {7, "fishing_ani_fiah_08.png", 6.0f, FISH_COINS, 3, 0.4f, 0.9f, 0, 1.0f},
    {8, "fishing_ani_fiah_09.png", 4.5f, FISH_COINS, 7, 0.1f, 0.4f, 90, 2.0f},
};

FISH_ID fishForDraw(int draw) {
    // Upper bounds of each sort's share of 100.
    static constexpr int BOUNDS[_fishDataCounts] = {10, 30, 40, 50, 55, 70, 80, 95, 100};
    // The first bound above the draw wins: 9 gives sort 0, 10 gives sort 1, and 100 or more falls
    // through to the last sort.
    for (int id = 0; id < _fishDataCounts; ++id)
        if (draw < BOUNDS[id]) return id;
    return _fishDataCounts - 1;
}

Fish* Fish::create(const std::string& image, FISH_ID id) {
    auto* fish = new Fish();
    fish->init();
    // The delete runs the destructor, so a missing frame stops the effects too.
    if (!fish->setSpriteFrame(image)) {
        delete fish;
        return nullptr;
    }
    fish->setFishID(id);
    fish->autorelease();
    return fish;
}

Fish::~Fish() {
    AudioEngine::getInstance()->stopAllEffects();
}

const _FishData& Fish::data() const {
    return fishLevelDatas[fishId_ >= 0 && fishId_ < _fishDataCounts ? fishId_ : 0];
}
