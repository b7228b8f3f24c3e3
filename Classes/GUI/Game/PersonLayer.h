#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Game/GameRoom.h"

#include <string>
#include <vector>

class Monster;
class MonsterBase;
namespace stage {
class Sprite;
class SkeletonAnimation;
namespace ui {
class Timeline;
}
} // namespace stage

// Which of the three customers sits in the chair (the player's role id).
enum EGameRole { ERole_0 = 0, ERole_1 = 1, ERole_2 = 2 };

// 0 eyes open, 1 eyes closed.
enum ERoleExpression { ERoleExpression_Normal = 0, ERoleExpression_CloseEye = 1 };

// The customer: a layered 2D figure in the hair and makeup rooms, a dressing skeleton in the dress
// rooms and the studio, her wish bubble, and the problems placed on her when a room starts.
class PersonLayer : public Form {
  public:
    explicit PersonLayer(int role);
    ~PersonLayer() override;
    bool init() override;

    void setPersonPosition(const stage::Vec2& pos, float scale);
    // Moves the dressing figure (the dress rooms only).
    void MovePersonPosition(const stage::Vec2& pos, float scale);
    // How far from her place on a 640 x 960 window a taller or wider one has moved the figure:
    // the positions she is given stretch with the window, her drawing keeps its size.
    stage::Vec2 figureStretch() const { return stretch_; }
    // Free play walks one customer through several rooms: the layer takes the room it is now in.
    void followRoom(int room) { room_ = room; }
    int getRoom() const { return room_; }
    void setPersonExpression(int expression);

    // One problem record to place and the panel it goes on ("Panel_monst" or "Panel_monst_fashi").
    struct Placement {
        Monster* record;
        std::string panel;
    };
    // The problems of a room that go on the customer, in the order they are placed.
    std::vector<Placement> problemPlacements(int room) const;
    // Makes and places the problems of a room; the room form hands each to the tools its record
    // lists ("ItemType").
    std::vector<MonsterBase*> addMonstersToPerson(int room);

    void addRandom();
    void AssignmentSystem();
    void addHairMonsterstask();
    void addMakeupMonsterstask();
    void addDressMonsterstask();

    // A blinking dressing figure of this customer with her current hair and the outfit she
    // wishes for (the order card's), added to `parent`.
    stage::SkeletonAnimation* createWishFigure(stage::Node* parent, float scale);
    void onAnimationReplace(stage::SkeletonAnimation* skeleton, int variantId);
    void onHidAnimation(int toolId);
    void onAnimationHairReplace(stage::SkeletonAnimation* skeleton, const std::string& image, int section);

    void RefreshRole();
    void RefreshEyeBall(const std::string& image);
    // Gives her back the hair she arrived with (the hair room's redo).
    void PersonHair();
    void RefreshZangFa();
    void sethairDirty(bool visible);
    // Shows the hair sprites once the hair is dry ("dry hair opacity"); the argument is unused.
    void RefreshDryHairOp(float);
    void setLeafOpacity(float p);
    void setWuziOpacity(float p);
    // ("mo hair", wet hair) The wet-hair overlay "zangfa_01" goes when the drying reaches 0.9.
    void setMohairOpacity(float p);
    // The completion sparkle over her ("create particle").
    void creatParticle();
    // Shows or hides her shadow ("ying") under the skeleton.
    void setYing(bool visible);
    stage::RenderTexture* getPictureRender() override;

    // Hair wishes. The out-parameters get the last section's wished direction, length, style,
    // curl and colour.
    void randomBiaoHairFirst(int& direction, int& length, int& style, int& curl, int& colour);
    void randomBiaoHairData(int& direction, int& length, int& style, int& curl, int& colour);
    void randomBiaoHairFirst();
    void randomBiaoHairData();
    // Ids drawn from the random table's "HairChuPool" (nothing changes).
    std::vector<int> randomChuAllData();
    int randchuhair();

    // What a hair tool (3 to 12) does to the section the tool last touched; `variantId` is the
    // chosen sub-menu entry of the dye and accessory tools.
    void applyHairTool(int toolId, int variantId);

    // A touch on a wish picture opens the task form.
    void onTaskTouchListener(stage::Ref* sender, int touchType);

    stage::Node* getRoot() const { return root_; }
    stage::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    const std::vector<stage::Sprite*>& hairSprites() const { return hair_; }

  private:
    stage::Node* keep(const std::string& name);
    void placeScaled(const char* name);
    void showHair(int section, int hairId, int colourIndex);
    void showCurrentHair();
    stage::SkeletonAnimation* createDressSkeleton(stage::Node* parent, float scale,
                                                  const std::string& animation);
    void addPersonAnimation(stage::SkeletonAnimation* skeleton);
    void wear(stage::SkeletonAnimation* skeleton, int variantId, int depth);
    void dressHair(stage::SkeletonAnimation* skeleton);
    void setSlotAlpha(stage::SkeletonAnimation* skeleton, int roleSpineId, float alpha);
    void setSlotPicture(stage::SkeletonAnimation* skeleton, int roleSpineId, const std::string& image);
    stage::Node* portrait(stage::Node* holder);
    void listenForTask(stage::Node* picture);

    int role_;
    int room_ = 0;
    stage::Node* root_ = nullptr;
    stage::Node* figure_ = nullptr;    // "Panel_1"
    stage::Node* face_ = nullptr;      // "Panel_monst"
    stage::Node* hairPanel_ = nullptr; // "Panel_monst_fashi"
    stage::Node* bubble_ = nullptr;    // "Panel_task"
    stage::Node* hairWish_ = nullptr;  // "Image_1"
    stage::Node* makeupWish_ = nullptr;
    stage::Node* dressWish_ = nullptr;
    stage::Node* particles_ = nullptr; // "Panel_lizi"
    stage::Node* holder_ = nullptr;    // "Panel_per"
    stage::Vec2 holderStretch_;
    stage::Vec2 stretch_;
    stage::Sprite* body_ = nullptr;
    stage::Sprite* closedEyes_[2] = {};
    stage::Sprite* eyeballs_[2] = {};
    stage::Sprite* dirt_[3] = {};
    stage::Node* clothes_ = nullptr;
    stage::Node* cape_ = nullptr;
    std::vector<stage::Sprite*> hair_;
    stage::SkeletonAnimation* skeleton_ = nullptr;
    stage::SkeletonAnimation* wishSkeleton_ = nullptr;
    stage::Node* portrait_ = nullptr;
    stage::ui::Timeline* timeline_ = nullptr;
    std::vector<int> scratchTools_;
    std::vector<int> scratchVariants_;
};
