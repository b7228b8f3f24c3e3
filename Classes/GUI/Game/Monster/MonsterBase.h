#pragma once

#include "GUI/Form/BaseControl.h"
#include "GUI/Game/Monster/MonsterTool.h"
#include "GUI/Game/Monster/MonsterTypes.h"
#include "stage/base/Geometry.h"
#include "stage/base/RefPtr.h"

#include <string>

class Monster;
class MonsterBase;
namespace stage {
class FiniteTimeAction;
}
namespace stage::ui {
class ImageView;
}

// Something on the customer that a tool acts on, made from one problem record. The picture is a
// child at the problem's origin; what a hit does depends on the tool's process id.
class MonsterBase : public BaseControl {
  public:
    // The action of a running hit reaction: while it runs further hits are ignored.
    static constexpr int REACTION_TAG = 10000;

    explicit MonsterBase(Monster* record);
    ~MonsterBase() override;

    bool init() override;
    virtual void onHitStart(MonsterTool* tool, EGameItemHitProcessId process, bool notify);
    // Paints at a world point; whether the board was painted.
    virtual bool DrawBoard(const stage::Vec2& point);
    virtual void SetBrushOrEraser(bool brush);
    virtual void ChangeGraphicsBoard(int variant, bool flag);
    virtual void ChangeMonsterImage(int variant);
    virtual void onHitComplete();
    virtual void onComplete();
    virtual void initMonsterStatus();
    virtual bool getCurrMonsterGraphicsNotZeroPixel(); // painted on almost completely
    virtual bool getCurrMonsterClearNotZeroPixel();    // wiped off almost completely
    virtual bool getCurrMonsterClearPixel();           // at least half wiped off
    virtual bool getCurrMonsterPixel();                // painting has begun
    virtual void RefreshMonster(bool show);
    virtual bool hasGraphicsBoard() const { return false; }

    bool getMonsterVisual() const { return shown_; }

    Monster* getMonster() const { return record_.get(); }
    stage::ui::ImageView* getPicture() const { return picture_; }
    MonsterTool* getItem() const { return tool_; }
    int getLife() const { return life_; }
    int getWashStage() const { return washStage_; }
    bool isNotify() const { return notify_; }
    const std::string& getReferencePicture() const { return reference_; }
    // The tool's pen: where the stroke starts and whether it is down (set when a tool is grabbed).
    void setLastPenPoint(const stage::Vec2& world) { lastPen_ = world; }
    const stage::Vec2& getLastPenPoint() const { return lastPen_; }
    void setPenDown(bool down) { penDown_ = down; }
    bool isPenDown() const { return penDown_; }
    bool isBrush() const { return brush_; }
    bool isReacting() const;

    // Takes the problem out of the visit for good: its record leaves the Player's problem list
    // (so a rebuilt visit does not bring it back) and the node leaves the scene.
    void removeFromVisit();

    const char* typeName() const override { return "MonsterBase"; }

  protected:
    // Runs the reaction then onHitComplete() on the picture, as the busy action.
    void runReaction(stage::FiniteTimeAction* reaction);
    void setToolUseDone();

    stage::Vec2 lastPen_;
    std::string reference_;
    bool penDown_ = false;
    bool brush_ = false;
    MonsterTool* tool_ = nullptr;             // not owned
    stage::ui::ImageView* picture_ = nullptr; // child
    // Kept alive here too: a finished problem outlives its place in the Player's list by a frame.
    stage::RefPtr<Monster> record_;
    int life_ = 0;
    bool notify_ = false;
    int washStage_ = 0;
    bool shown_ = false;
};
