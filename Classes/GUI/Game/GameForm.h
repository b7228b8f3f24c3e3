#pragma once

#include "GUI/Form/Form.h"
#include "stage/ui/Widget.h"

#include <array>
#include <vector>

class ItemBase;
class MonsterBase;
class MenuControl;
namespace stage {
namespace ui {
class ScrollView;
}
} // namespace stage

// What every room form of a visit shares: the room's tools and the routing of touches from their
// icons, the variant list with its locks, the page dots, the tool bar and the reactions to buying
// and video unlocks.
class GameForm : public Form {
public:
    static constexpr int TOOL_SLOTS = 46;

    explicit GameForm(int windowId);
    ~GameForm() override;
    bool init() override;

    virtual void showTips() {}
    virtual void hideTips() {}
    virtual void RefreshSubMenu(const std::vector<int>& variants);
    virtual void RefreshBackgroundImage(int) {}
    virtual void refreshStarStatusFunc();
    virtual void setSubMenuStatus(bool visible);
    virtual void reflist() {}
    virtual void moveJiesuanAction() {}
    virtual void rest() {}

    void refreshPaopaoStatus() { refreshStarStatusFunc(); }
    void onMReturnSatatus();
    bool ItemStute(int toolId);
    bool JudgeSubmenuItemBuy(int variantId);
    void runRoleExpression(int expression);
    void stopRoleExpression();
    void refreshItemLockColor(int toolId);
    void refreshSubmenuLockColor(int variantId);
    void refreshSubmenuLockStatus(int variantId);
    void onItemTouchListener(stage::Ref* icon, stage::ui::TouchEventType type);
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
    // Creates the room's tools on the icons "Image_" n and bases "Image_di_" n of the tool panel.
    void createTools();
    // A tool of this room, wired to the form.
    ItemBase* makeTool(int id, stage::ui::Widget* icon, stage::Node* base);
    void onBought(int variantId);
    void onVideoFinished();

    int pendingSubMenuId = -1;
    bool ready = true;
    MenuControl* menu = nullptr;
    std::array<ItemBase*, TOOL_SLOTS> tools{};
    stage::Node* toolPanel = nullptr;
    stage::Node* subMenuPanel = nullptr;
    stage::ui::ScrollView* subMenuList = nullptr;
    stage::Node* pageDotPanel = nullptr;
    std::vector<int> toolList;
    int currentPage = 0;
    ItemBase* m_pCurrItem = nullptr;
    bool touching = false;
    int pageCount = 0;
    int lastVideoUnlockedId = -1;
};
