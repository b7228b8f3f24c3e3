#pragma once

#include "stage/core/Sprite.h"

#include <string>

// The nine sorts of fish (rows of fishLevelDatas).
typedef int FISH_ID;

// 0 enters at the right edge and swims leftwards; 1 enters at the left edge, mirrored.
enum FISH_DIRECTION { FISH_LEFTWARDS = 0, FISH_RIGHTWARDS = 1 };

// What a caught fish brings.
enum FISH_KIND { FISH_COINS = 0, FISH_TIME_PENALTY = 1, FISH_TIME_BONUS = 2 };

struct _FishData {
    FISH_ID id;
    const char* image; // sprite-frame name in "Fishing/Fishing.plist"
    float swimTime;    // seconds to cross the window
    int kind;          // FISH_KIND
    int value;         // coins, or seconds
    float hookedAnchorX, hookedAnchorY;
    float hookedRotation;
    float weight; // factor on the reeling time
};

constexpr int _fishDataCounts = 9;
extern const _FishData fishLevelDatas[_fishDataCounts];
// The sort a draw of 0..99 spawns (shares 10, 20, 10, 10, 5, 15, 10, 15 and 5 %).
FISH_ID fishForDraw(int draw);

// One fish in the water (or on the hook).
class Fish : public stage::Sprite {
  public:
    // Null (with one log line) when the frame is not loaded.
    static Fish* create(const std::string& image, FISH_ID id);
    // A fish going away silences every effect that plays at that moment, the rope's too.
    ~Fish() override;

    virtual FISH_ID getFishID() const { return fishId_; }
    virtual void setFishID(FISH_ID id) { fishId_ = id; }
    virtual FISH_DIRECTION getDirection() const { return direction_; }
    virtual void setDirection(FISH_DIRECTION direction) { direction_ = direction; }
    virtual bool getIsFinishMove() const { return finished_; }
    virtual void setIsFinishMove(bool finished) { finished_ = finished; }
    const _FishData& data() const;

  private:
    Fish() = default;
    FISH_ID fishId_ = 0;
    FISH_DIRECTION direction_ = FISH_LEFTWARDS;
    bool finished_ = false;
};
