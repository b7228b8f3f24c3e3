#pragma once

#include "GUI/Form/Form.h"
#include "stage/ui/Widget.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class Item;
class ItemBase;
class MonsterBase;
class MenuControl;
namespace stage {
class Touch;
namespace ui {
class ImageView;
class ScrollView;
} // namespace ui
} // namespace stage

// How a room names the base under tool icon "Image_" n, and whether its tools start in the state
// the item table gives (the dress rooms and free hair keep the player's states).
struct ToolPanelStyle {
    bool dressBases = false; // "Image_" n "_di" instead of "Image_di_" n
    bool statesFromTable = true;
};

// What every room form of a visit shares: the room's tools and the routing of touches from their
// icons, the variant list with its locks, the page dots, the tool bar and the reactions to buying
// and video unlocks.
class GameForm : public Form {
  public:
    static constexpr int TOOL_SLOTS = 46;
    // A page of the tool panel is one design width; a page turn takes 0.3 s.
    static constexpr float PAGE_WIDTH = 640;
    static constexpr float TURN_TIME = 0.3f;

    explicit GameForm(int windowId);
    ~GameForm() override;
    bool init() override;

    virtual void showTips() {}
    virtual void hideTips() {}
    virtual void RefreshSubMenu(const std::vector<int>& variants);
    virtual void RefreshBackgroundImage(int) {}
    virtual void refreshStarStatusFunc();
    virtual void setSubMenuStatus(bool visible);
    // Redraws the room's tool icons after a tool finished ("refresh list").
    virtual void reflist() {}
    // The result ("jiesuan") animation of the room; no room has one today.
    virtual void moveJiesuanAction() {}
    // The redo ("reset"): the room starts its customer over from its first free page.
    virtual void rest() {}

    // The page dots ("paopao", bubbles) after a page turn.
    void refreshPaopaoStatus() { refreshStarStatusFunc(); }
    // After a tool's use ("on return status"): the redo button, and whether the customer has
    // been worked on.
    void onMReturnSatatus();
    // Whether the tool may be picked up now ("item status"): its step order, level and purchase;
    // shows the hint, the level note or the buy dialog when not.
    bool ItemStute(int toolId);
    bool JudgeSubmenuItemBuy(int variantId);
    void runRoleExpression(int expression);
    void stopRoleExpression();
    void refreshItemLockColor(int toolId);
    void refreshSubmenuLockColor(int variantId);
    void refreshSubmenuLockStatus(int variantId);
    void onItemTouchListener(stage::Ref* icon, stage::ui::TouchEventType type);
    // Swipes on the paged tool panel: a touch is armed when it begins; a move of more than 50
    // design units since the previous move, while swipes are on and the room is ready, disarms
    // it and turns the page like the tool bar's arrows (right for a move to the left, left for
    // one to the right unless canSwipeBack() says no).
    virtual bool onTouchBeginListener(stage::Touch* touch);
    virtual void onTouchMoveListener(stage::Touch* touch);
    virtual void onTouchEndListener(stage::Touch* touch);
    bool isSwipeEnabled() const { return swipeEnabled; }
    void onSubMenuItemTouchListener(stage::Ref* entry, stage::ui::TouchEventType type);

    MenuControl* getMenuControl() const { return menu; }
    ItemBase* getItem(int toolId) const;
    ItemBase* getCurrentItem() const { return m_pCurrItem; }
    int getCurrentPage() const { return currentPage; }
    bool isReady() const { return ready; }
    const std::vector<int>& getToolList() const { return toolList; }
    int getPendingSubMenuId() const { return pendingSubMenuId; }
    // Each placed problem goes on the list of every tool its record names.
    void registerProblems(const std::vector<MonsterBase*>& problems);

  protected:
    // Loads the room's layout as `root`: the menu background scaled, the free-play panel
    // "Panel_daojulan_free" hidden, the tool panel "Panel_daojulan" centred at its page 0 (its
    // height scaled); the free rooms take the free panel and hide the other. False when the
    // layout is missing.
    bool loadRoomLayout(const std::string& file, bool freePlay = false);
    // Each tool icon "Image_" n: disabled in `disabledState`, enabled when usable (state 0), white
    // once the tool is owned.
    void refreshToolIcons(int disabledState);
    // Where the tool panel stands when page `page` is on view (it keeps its height).
    stage::Vec2 pagePosition(int page) const;
    // For each tool of the list: its start state from the item table (unless the style says not),
    // then `prepareIcon` on its icon "Image_" n (the room's lock and ownership marks), then the tool
    // on that icon and its base of the tool panel, the icon tagged with the tool id and routed to
    // onItemTouchListener.
    void createTools(const std::function<void(stage::ui::ImageView* icon, const Item& record)>& prepareIcon,
                     ToolPanelStyle style = {});
    // The padlock on a tool icon that keeps its own colour when the icon is tinted.
    static void addLockMark(stage::ui::ImageView* icon);
    // The room's page dots "Image_" 1..count of "Panel_star", tagged 0..count-1, and the free-play
    // dots "Panel_star_free" hidden; the free rooms the other way round.
    void setUpPageDots(stage::Node* root, int count, bool freePlay = false);
    // The comparison screen over the running scene, which may start the next customer's visit.
    void openComparison();
    // Every problem of every tool of the list starts over (initMonsterStatus), tools in list order
    // and each tool's problems in order.
    void resetProblems();
    // The variant panel "Panel_submenu_bg" (height scaled, and x too when asked) with its list,
    // hidden until a tool with variants is picked.
    void setUpSubMenu(stage::Node* root, bool scaleX);
    // The room's swipe handlers on the tool panel, behind the icons and without swallowing.
    void listenToToolPanel();
    // A tool of this room, wired to the form.
    ItemBase* makeTool(int id, stage::ui::Widget* icon, stage::Node* base);
    // Whether a swipe to the right may turn back from the page on view.
    virtual bool canSwipeBack() const { return true; }
    void onBought(int variantId);
    void onVideoFinished();

    int pendingSubMenuId = -1;
    bool ready = true;
    MenuControl* menu = nullptr;
    std::array<ItemBase*, TOOL_SLOTS> tools{};
    stage::Node* root = nullptr;
    stage::Node* toolPanel = nullptr;
    float panelX = 0; // the tool panel's x on page 0
    stage::Node* subMenuPanel = nullptr;
    stage::ui::ScrollView* subMenuList = nullptr;
    stage::Node* pageDotPanel = nullptr;
    std::vector<int> toolList;
    int currentPage = 0;
    ItemBase* m_pCurrItem = nullptr;
    bool touching = false;
    int pageCount = 0;
    int lastVideoUnlockedId = -1;
    bool touchArmed = false;
    bool swipeEnabled = false;
    // Where the last swipe started and where it moved to (kept, as the rooms always have).
    stage::Vec2 touchStart, touchMove;
};
