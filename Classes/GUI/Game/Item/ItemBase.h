#pragma once

#include "GUI/Form/BaseControl.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/Monster/MonsterTool.h"
#include "stage/base/Geometry.h"
#include "stage/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

class Item;
class MonsterBase;
class PersonLayer;
class Player;
struct ToolTraits;
namespace stage {
class DrawNode;
class Sprite;
namespace ui {
class Timeline;
class Widget;
} // namespace ui
} // namespace stage

// What a tool asks of the room form that owns it. A call left empty is skipped.
struct ItemFormCalls {
    // After a use: the form refreshes its redo button and may mark the customer worked on.
    std::function<void()> onMReturnSatatus;
    // A tool finished and made the next one usable: the form redraws its tool icons.
    std::function<void()> reflist;
};

// A tool on a room's tool panel. Its icon follows the finger inside the allowed area; its trigger
// area finds the problems registered on it, its pen paints their boards, and hair tools find the
// hair section under them. The tool records in the Player how far its job has got and flies the
// icon back to its slot when the finger lifts.
//
// The icon ("Image_" n) and its slot base ("Image_di_" n) stay children of the tool panel; the
// tool itself is a node of the room form. Touch positions are read from the icon widget.
class ItemBase : public BaseControl, public MonsterTool {
  public:
    static constexpr int FLY_HOME_TAG = 20001;

    ItemBase(EGameItemType id, stage::ui::Widget* icon, stage::Node* base);
    ~ItemBase() override;
    bool init() override;

    virtual void TouchBegin();
    virtual void TouchMove();
    void TouchEnd() override;
    virtual void onItemTouch();
    virtual void onItemTrigger();
    virtual void onItemHit();
    virtual void onItemRelease();
    // The trigger area met the hit problem (or, for hair tools, a section); whether the icon may
    // move on.
    virtual bool onTriggerMonster();
    virtual void propUserEnd() {}
    virtual void setUserComplete() {}
    // A problem whose life is used up: the tool forgets it (the problem leaves the visit itself).
    void removeHitMonster(MonsterBase* problem) override;
    void TargetEnd() override {}
    virtual void ItemShowImg();
    virtual void ItemShowAni();
    // A sub-menu entry was picked.
    virtual void RefreshItemAndMonsterImage(int variant);
    // The icon (and the hit animation) fly to a point of the tool panel in 0.5 s, then `done` runs.
    virtual void TurnPos(const stage::Vec2& point, std::function<void()> done);
    // The hit animation ended: the hit problem reacts with the tool's process.
    virtual void AnimationMovementEventListener();
    // The room steps back (only the dryer does something).
    virtual void initMonsterImage(bool) {}

    void addMonsterWidget(MonsterBase* problem);
    void setOrder(int d);
    void playItemSound(EItemSoundType slot);
    void stopItemSound();
    // Removers: a make-up wiped half off takes the make-up tool's variant off the customer.
    void ClearPixel(MonsterBase* problem);
    // Whether the icon may move to where the finger is; finds what the trigger area meets.
    bool CheckTrigger();
    void CheckItemMoveRange(stage::Vec2& point);
    // Flashes a hair section and makes it the one the tool works on.
    void checkAction(stage::Sprite* sprite);
    // ("update check") 0.1 s after a hair tool's trigger moved: finds the hair section under it.
    void uodateCheck(float dt);
    // ("update clear") 0.5 s after the sponge or a mask painted: its coverage check.
    void updateclea(float dt);
    void stopEffectPlaying(float dt);

    void setFormCalls(ItemFormCalls calls) { formCalls_ = std::move(calls); }

    EGameItemType getID() const override { return id_; }
    // What the tool table says about this tool.
    const ToolTraits& traits() const;
    Item* getItem() const { return record_; }
    stage::ui::Widget* getIcon() const { return icon_.get(); }
    stage::Node* getBase() const { return base_.get(); }
    stage::Node* getHitAniNode() const { return hitAniNode_.get(); }
    stage::ui::Timeline* getHitTimeline() const { return hitTimeline_.get(); }
    stage::Sprite* getHitSprite() const { return hitSprite_; }
    stage::Sprite* getHitHairSprite() const { return hitHairSprite_.get(); }
    stage::ui::Widget* getIconClone() const { return iconClone_.get(); }
    MonsterBase* getHitMonster() const { return hitMonster_.get(); }
    const std::vector<stage::RefPtr<MonsterBase>>& getMonsters() const { return monsters_; }
    const stage::Vec2& getHomePosition() const { return home_; }
    int getToolState() const { return toolState_; }
    bool isOnHair() const { return onHair_; }
    int getCurrentVariant() const { return currentVariant_; }
    int getDyeVariant() const { return dyeVariant_; }
    bool isEffectPlaying() const { return effectPlaying_; }
    // The record's trigger rectangle at the icon as it stands now, in world space.
    stage::Rect triggerRect() const;

    const char* typeName() const override { return "ItemBase"; }

  protected:
    Player* player() const;
    // The customer (window 12) while she is on screen.
    static PersonLayer* person();
    int getUse() const;
    void setUse(int use);
    void setState(int toolId, int state);
    // Plays an animation slot on the hit animation; false when the slot or the timeline is missing.
    bool playAni(EItemAniType slot, bool unlessPlaying);
    std::string aniName(EItemAniType slot) const;
    // Where the pen is for a touch at a world point.
    stage::Vec2 penPoint(const stage::Vec2& touch) const;
    // The icon's parent: the tool panel.
    stage::Node* panel() const;
    // Tells the room form a use happened (its onMReturnSatatus) and that icons need redrawing
    // (its reflist); plays the customer's completion sparkle ("create particle").
    void onMReturnSatatus();
    void reflist();
    void creatParticle();
    void flyHome();
    // Pen up and the painting tools' completion checks.
    void TouchDrawMove(const stage::Vec2& touch);
    void TouchDrawEnd();
    // The hit animation ends its hit with a call to AnimationMovementEventListener.
    void listenForHitEnd();
    // Hair tools: sets the hair sprites back to their sections' colours, stopping their flashing.
    void restoreHairColours(stage::Sprite* except);
    stage::Color3B sectionColour(int section) const;
    // Starts the hit animation's stroke over the picked hair section (hair tools on release);
    // `trigger` is the world point where the trigger area last met the hair.
    void runHairStroke(const stage::Vec2& trigger, std::function<void()> done);
    void setPanelEnabled(bool enabled);

    stage::Sprite* hitSprite_ = nullptr; // child
    stage::RefPtr<stage::Sprite> hitHairSprite_;
    stage::Vec2 hairTarget_; // world corner of the trigger area at the last hair check
    bool onHair_ = false;
    int dyeVariant_ = -1;
    int currentVariant_ = -1;
    stage::Vec2 home_;
    stage::Vec2 grab_;
    stage::RefPtr<stage::ui::Timeline> hitTimeline_;
    stage::RefPtr<stage::Node> hitAniNode_; // a child of the tool panel
    stage::RefPtr<stage::ui::Widget> icon_;
    stage::RefPtr<stage::Node> base_;
    EGameItemType id_;
    Item* record_ = nullptr;
    // Registered problems; the customer's panels own them, the list only keeps them alive.
    std::vector<stage::RefPtr<MonsterBase>> monsters_;
    stage::RefPtr<MonsterBase> hitMonster_;
    int toolState_ = EItemTool_Idle;
    bool iconShown_ = false;
    stage::RefPtr<stage::ui::Widget> iconClone_; // a child of the tool panel (tool 0)
    bool effectPlaying_ = false;
    stage::DrawNode* debugDraw_ = nullptr; // child
    ItemFormCalls formCalls_;
};
