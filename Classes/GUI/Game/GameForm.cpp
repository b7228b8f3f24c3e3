/*
 * Runs what the rooms share: a paged strip of tools, the sub-menu of variants and the unlocking of
 * locked ones. loadRoomLayout must come before createTools, which fills the strip from toolList,
 * and registerProblems needs the finished tools. A touch on an icon makes its tool m_pCurrItem
 * and, once the checks allow it, drives that tool; a touch on a variant passes JudgeSubmenuItemBuy
 * before the tool changes its pictures. A variant offered for unlocking is kept in
 * pendingSubMenuId, which lets onBought and onVideoFinished wait for a purchase or a video.
 */
#include "GUI/Game/GameForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Form/ComparisonFrom.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/DialogBase.h"
#include "GUI/Form/DialogImageFrom.h"
#include "GUI/Form/DialogItemFrom.h"
#include "GUI/Form/DialogTextFrom.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemFactory.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "scenes/GameScene.h"
#include "shell/Metrics.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Sprite.h"
#include "stage/core/Touch.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/ScrollView.h"
#include "stage/ui/SpritePacking.h"
#include "stage/ui/Text.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

#include <algorithm>

using namespace stage;

namespace {

// Marks the padlock among the children of an entry, so refreshSubmenuLockStatus can find it by
// tag.
constexpr int PADLOCK_TAG = 30000;
constexpr float SWIPE = 50; // design units a move must travel to turn the page
constexpr const char* PADLOCK = "res/common/common_button_suo_daoju.png";
constexpr const char* DOT_ON = "res/common/common_daojulan_xia_yeshu01.png";
constexpr const char* DOT_OFF = "res/common/common_daojulan_xia_yeshu02.png";

const Item* itemRecord(int id) {
    Player* p = player();
    return p && p->itemList ? p->itemList->getItemByID(id) : nullptr;
}

const ItemSubMenu* variantRecord(int id) {
    Player* p = player();
    return p && p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(id) : nullptr;
}

int roleLevel() {
    // Without a player the level counts as 1, so anything that asks for a higher level stays
    // locked.
    return player() ? player()->readRoleLevel() : 1;
}

// Tools whose repeated use does not count as working on the customer: the steps in order, the
// removers and the tools always at hand.
bool leavesCustomerUntouched(int id) {
    const ToolTraits& tool = tooltable::of(id);
    return tool.inOrder || tool.wipesPrevious || tool.alwaysAtHand;
}

void addToRunningScene(Node* node, int z) {
    if (!node) return;
    if (Scene* scene = Director::getInstance()->getRunningScene()) scene->addChild(node, z);
}

} // namespace

GameForm::GameForm(int id) : Form(id) {
    auto* center = NotificationCenter::getInstance();
    center->addObserver(this, notify::AFTER_BUY_ITEM_SUCCESS, [this](Ref* object) {
        if (auto* id = dynamic_cast<IntRef*>(object)) onBought(id->value());
    });
    center->addObserver(this, notify::FINISH_WATCH_VIDEO, [this](Ref*) { onVideoFinished(); });
}

GameForm::~GameForm() {
    // The observers hold this form's address, so they must go before the form does.
    NotificationCenter::getInstance()->removeAllObservers(this);
}

bool GameForm::init() {
    if (!Form::init()) return false;
    setKeyboardEnabled(false);
    menu = MenuControl::create();
    if (menu) {
        addChild(menu, 10);
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(false);
        menu->setxiaBtnVisible(true);
        menu->setshangBtnVisible(false);
        menu->setLuckyPanelVisible(false);
        menu->setsheBtnVisible(false);
        MenuControl::Hooks& hooks = menu->hooks();
        hooks.LeftBtnCallBackFunc = [this] { LeftBtnCallBackFunc(nullptr); };
        hooks.RightBtnCallBackFunc = [this] { RightBtnCallBackFunc(nullptr); };
        hooks.rest = [this] { rest(); };
        // Looks the scene up at the moment of the call, so the hook holds no pointer to a scene
        // that may be gone by then.
        hooks.resetGame = [] {
            if (GameScene* scene = GameScene::running()) scene->resetGame();
        };
        hooks.getBgForm = []() -> Form* {
            GameScene* scene = GameScene::running();
            return scene ? scene->getBgForm() : nullptr;
        };
        hooks.getPersonLayer = []() -> Form* {
            GameScene* scene = GameScene::running();
            return scene ? scene->getPersonLayer() : nullptr;
        };
    }
    return true;
}

ItemBase* GameForm::getItem(int id) const {
    // The range test comes before the cast: -1 turned into size_t would index far outside the
    // array.
    return id >= 0 && id < TOOL_SLOTS ? tools[static_cast<size_t>(id)] : nullptr;
}

ItemBase* GameForm::makeTool(int id, ui::Widget* icon, Node* base) {
    ItemBase* tool = ItemFactory::getInstance()->Create(static_cast<EGameItemType>(id), icon, base);
    if (!tool) return nullptr;
    tool->setFormCalls(ItemFormCalls{[this] { onMReturnSatatus(); }, [this] { reflist(); }});
    return tool;
}

void GameForm::registerProblems(const std::vector<MonsterBase*>& problems) {
    for (MonsterBase* problem : problems) {
        const Monster* record = problem ? problem->getMonster() : nullptr;
        if (!record) continue;
        // Links the problem to the tools its record lists. An id whose tool was not created is
        // skipped without notice, so createTools has to run first.
        for (int id : record->ItemType)
            if (ItemBase* tool = getItem(id)) tool->addMonsterWidget(problem);
    }
}

void GameForm::createTools(const std::function<void(ui::ImageView*, const Item&)>& prepareIcon,
                           ToolPanelStyle style) {
    Player* p = player();
    if (!toolPanel || !p) return;
    for (size_t i = 0; i < toolList.size(); ++i) {
        const int id = toolList[i];
        // Layout names count from 1: the tool at index 0 uses Image_1 and, as its base, Image_1_di
        // or Image_di_1 depending on the style. A skipped slot doesn't shift the ones after it.
        const std::string n = std::to_string(i + 1);
        auto* icon = dynamic_cast<ui::ImageView*>(formlayout::child(toolPanel, "Image_" + n));
        Node* base = formlayout::child(toolPanel, style.dressBases ? "Image_" + n + "_di" : "Image_di_" + n);
        const Item* record = itemRecord(id);
        if (!icon || !record || id < 0 || id >= TOOL_SLOTS) continue;
        if (style.statesFromTable) p->setItemState(id, record->State);
        if (prepareIcon) prepareIcon(icon, *record);
        if (ItemBase* tool = makeTool(id, icon, base)) {
            tools[static_cast<size_t>(id)] = tool;
            addChild(tool);
        }
        // The tag carries the tool id: onItemTouchListener and refreshItemLockColor find the tool
        // by it, not by the slot number.
        icon->setTag(id);
        icon->setTouchEnabled(true);
        icon->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { onItemTouchListener(sender, type); });
    }
    // Slots, icons, ticks and padlocks alternate along the strip: drawn from one texture they
    // take one draw call instead of one each.
    ui::packPictures(toolPanel);
}

bool GameForm::loadRoomLayout(const std::string& file, bool freePlay) {
    root = formlayout::load(file);
    if (!root) return false;
    addChild(root);
    formlayout::scalePositionAndSize(formlayout::child(root, "Panel_menu_bg"));
    if (Node* other = formlayout::child(root, freePlay ? "Panel_daojulan" : "Panel_daojulan_free"))
        other->setVisible(false);
    toolPanel = formlayout::child(root, freePlay ? "Panel_daojulan_free" : "Panel_daojulan");
    // Centres one page on the screen: with a page 100 units narrower than the visible width,
    // panelX is 50. pagePosition measures from here.
    panelX = (visibleSize.width - PAGE_WIDTH) / 2;
    if (toolPanel) {
        toolPanel->setPosition(panelX, toolPanel->getPositionY() * NOX_SCALE_Y);
        toolPanel->setVisible(true);
    }
    return true;
}

void GameForm::refreshToolIcons(int disabledState) {
    Player* p = player();
    if (!p || !toolPanel) return;
    for (size_t i = 0; i < toolList.size(); ++i) {
        const int id = toolList[i];
        auto* icon = dynamic_cast<ui::Widget*>(toolPanel->findChildByName("Image_" + std::to_string(i + 1)));
        if (!icon) continue;
        const int state = p->getItemState(id);
        if (state == disabledState) icon->setEnabled(false);
        // Comes after the disabling line, so the icon ends up enabled if disabledState is the
        // usable state itself. A tool in some other state keeps what it had.
        if (state == EGameItemState_Usable) icon->setEnabled(true);
        if (p->GetItemStatusByID(id)) icon->setColor(Color3B::WHITE);
    }
}

Vec2 GameForm::pagePosition(int page) const {
    // Pages lie side by side in one long panel, so page 0 rests at panelX and page 2 is reached by
    // moving the panel two page widths to the left.
    return Vec2(panelX - PAGE_WIDTH * page, toolPanel ? toolPanel->getPositionY() : 0);
}

void GameForm::addLockMark(ui::ImageView* icon) {
    auto* lock = Sprite::create("res/common/common_button_suo.png");
    if (!lock) return;
    const Size size = icon->getContentSize();
    lock->setPosition(size.width / 2, size.height / 2);
    lock->setScale(0.5f);
    icon->addChild(lock, 1, PADLOCK_TAG);
    icon->setCascadeColorEnabled(false);
    lock->setCascadeColorEnabled(false);
}

void GameForm::setUpPageDots(Node* root, int count, bool freePlay) {
    if (Node* other = formlayout::child(root, freePlay ? "Panel_star" : "Panel_star_free"))
        other->setVisible(false);
    pageDotPanel = formlayout::child(root, freePlay ? "Panel_star_free" : "Panel_star");
    formlayout::scalePositionAndSize(pageDotPanel);
    if (pageDotPanel) pageDotPanel->setVisible(true);
    pageCount = count;
    for (int k = 1; k <= pageCount && pageDotPanel; ++k)
        if (auto* dot =
                dynamic_cast<ui::ImageView*>(formlayout::child(pageDotPanel, "Image_" + std::to_string(k)))) {
            dot->loadTexture(k - 1 == currentPage ? DOT_ON : DOT_OFF);
            // Image_1 stands for page 0, so tags run from 0 like currentPage;
            // refreshStarStatusFunc looks the dots up by them.
            dot->setTag(k - 1);
        }
}

void GameForm::openComparison() {
    ComparisonFrom* comparison = UIFactory::getInstance()->showComparisonForm();
    if (!comparison) return;
    comparison->hooks().resetGame = [] {
        if (GameScene* scene = GameScene::running()) scene->resetGame();
    };
    addToRunningScene(comparison, 5);
}

void GameForm::resetProblems() {
    // A problem linked to two tools is reset twice, so initMonsterStatus has to give the same
    // result when repeated.
    for (int id : toolList)
        if (ItemBase* tool = getItem(id))
            for (const auto& monster : tool->getMonsters())
                if (monster) monster->initMonsterStatus();
}

void GameForm::setUpSubMenu(Node* root, bool scaleX) {
    subMenuPanel = formlayout::child(root, "Panel_submenu_bg");
    if (!subMenuPanel) return;
    subMenuPanel->setPosition(subMenuPanel->getPositionX() * (scaleX ? NOX_SCALE_X : 1.0f),
                              subMenuPanel->getPositionY() * NOX_SCALE_Y);
    subMenuList = dynamic_cast<ui::ScrollView*>(formlayout::child(subMenuPanel, "ScrollView_submenu"));
    // Only hidden, not removed: RefreshSubMenu takes the entry size and column position from it.
    if (Node* templ = formlayout::child(subMenuPanel, "Image_templete")) templ->setVisible(false);
    subMenuPanel->setVisible(false);
    if (subMenuList) subMenuList->setScrollBarEnabled(false);
}

void GameForm::listenToToolPanel() {
    if (!toolPanel) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBeginListener(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoveListener(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEndListener(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          toolPanel);
}

bool GameForm::onTouchBeginListener(Touch*) {
    // Armed once per touch and disarmed by a page turn, so one long swipe moves a single page.
    touchArmed = true;
    return true;
}

void GameForm::onTouchMoveListener(Touch* touch) {
    if (!touchArmed || !swipeEnabled || !ready) return;
    touchStart = touch->getStartLocation();
    touchMove = touch->getLocation();
    const float dx = touch->getDelta().x;
    // With SWIPE at 50, a move of -60 goes to the next page and one of 60 goes back if
    // canSwipeBack agrees; exactly 50 does nothing.
    if (dx < -SWIPE) {
        touchArmed = false;
        RightBtnCallBackFunc(nullptr);
    } else if (dx > SWIPE && canSwipeBack()) {
        touchArmed = false;
        LeftBtnCallBackFunc(nullptr);
    }
}

void GameForm::onTouchEndListener(Touch*) {}

void GameForm::onItemTouchListener(Ref* sender, ui::TouchEventType type) {
    auto* icon = dynamic_cast<Node*>(sender);
    if (!icon) return;
    const int id = icon->getTag();
    ItemBase* tool = getItem(id);
    const Item* record = itemRecord(id);
    if (!tool || !record) return;
    // Raises the tool in hand by 10 and lowers the previous one by the same amount. Touching the
    // same tool again skips this, otherwise its order would climb from 10 to 20 and on.
    if (tool != m_pCurrItem) {
        if (m_pCurrItem) m_pCurrItem->setLocalZOrder(m_pCurrItem->getLocalZOrder() - 10);
        tool->setLocalZOrder(tool->getLocalZOrder() + 10);
        m_pCurrItem = tool;
    }
    switch (type) {
    case ui::TouchEventType::BEGAN:
        SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
        if (roleLevel() < record->UnlockLevel) {
            addToRunningScene(UIFactory::getInstance()->showDialogTextForm(1, id), 10);
            return;
        }
        // A tool with variants skips ItemStute; its variants have locks of their own, tested in
        // JudgeSubmenuItemBuy.
        if (record->IsMultiple == 1 || ItemStute(id)) {
            runRoleExpression(record->RoleAniType);
            touching = true;
            if (record->IsMultiple == 1)
                RefreshSubMenu(record->IconResID);
            else
                setSubMenuStatus(false);
            tool->TouchBegin();
        }
        break;
    case ui::TouchEventType::MOVED:
        if (touching) tool->TouchMove();
        break;
    case ui::TouchEventType::ENDED:
    case ui::TouchEventType::CANCELED:
        stopRoleExpression();
        hideTips();
        touching = false;
        // Reached even if BEGAN was refused, so TouchEnd must cope with a touch that had no
        // TouchBegin.
        tool->TouchEnd();
        break;
    }
}

// Tells whether the tool may be used now and, if not, shows the player why. The tests run in a
// fixed order: the step order first, then the tools at hand, which skip the level and ownership
// tests, then the level, then ownership. If a dialog can't be made the tool is let through.
bool GameForm::ItemStute(int id) {
    Player* p = player();
    if (!p) return true;
    const int state = p->getItemState(id);
    const ToolTraits& traits = tooltable::of(id);
    if (traits.inOrder) {
        if (state == 0) return true;
        // A step in state 1 or 2 is refused, and the icons of the tools in state 0 are animated to
        // point at what can be used. For example, with states 2, 0, 1, touching the third tool
        // animates Image_2. Other states go on to the tests below.
        if (state == 1 || state == 2) {
            for (size_t i = 0; i < toolList.size(); ++i)
                if (p->getItemState(toolList[i]) == 0 && toolPanel)
                    nox::NoxActions::ItemAction(toolPanel->findChildByName("Image_" + std::to_string(i + 1)));
            return false;
        }
    }
    if (traits.alwaysAtHand) return true;
    const Item* record = itemRecord(id);
    if (record && roleLevel() < record->UnlockLevel) {
        Node* dialog = UIFactory::getInstance()->showDialogTextForm(1, id);
        addToRunningScene(dialog, 10);
        return dialog == nullptr;
    }
    if (!p->GetItemStatusByID(id)) {
        Node* dialog = UIFactory::getInstance()->showDialogItemForm(id);
        addToRunningScene(dialog, 10);
        return dialog == nullptr;
    }
    return true;
}

void GameForm::RefreshSubMenu(const std::vector<int>& variants) {
    if (!subMenuPanel || !subMenuList) return;
    subMenuPanel->setVisible(true);
    subMenuList->removeAllChildren();
    Node* templ = formlayout::child(subMenuPanel, "Image_templete");
    if (!templ) return;
    const bool models = m_pCurrItem && m_pCurrItem->getID() == EItem_Role;
    const float h = templ->getContentSize().height * templ->getScaleY();
    const float d = models ? 80.0f : 30.0f;
    const float n = static_cast<float>(variants.size());
    // One gap on top and a gap plus an entry for each variant: three entries of height 100 with a
    // gap of 30 need 30 + 130 * 3 = 420.
    const float contentHeight = d + (d + h) * n;
    // Not less than the visible height, because entries are placed from the top down: a smaller
    // area would leave a short list hanging below the top edge.
    const float inner = std::max(contentHeight, subMenuList->getContentSize().height);
    subMenuList->setInnerContainerSize(Size(subMenuList->getContentSize().width, inner));
    // Brings the template's place into the coordinates of the inner container, where the entries
    // live; only its x is used, to keep the column aligned.
    const Vec2 templPos = subMenuList->getInnerContainer()->convertToNodeSpace(
        templ->getParent()->convertToWorldSpace(templ->getPosition()));
    float y = inner;
    for (size_t i = 0; i < variants.size(); ++i) {
        const int id = variants[i];
        Player* p = player();
        auto* entry = ui::ImageView::create();
        const char* icon = p ? p->getIconResByID(id) : nullptr;
        if (icon && *icon) entry->loadTexture(icon);
        entry->setTouchEnabled(true);
        entry->setTag(id);
        entry->setSwallowTouches(false);
        entry->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { onSubMenuItemTouchListener(sender, type); });
        // y steps down from the top. With an inner height of 420, entries 100 high and a gap of
        // 30, it runs 370, 240, 110; for models the first step is a whole height instead of half.
        y = i == 0 ? inner - (models ? h : h / 2) : y - h - d;
        entry->setPosition(templPos.x, y);
        subMenuList->addChild(entry);
        const ItemSubMenu* record = variantRecord(id);
        if (!record || !p) continue;
        // A variant is open if it has no lock (-1) or was bought; one earned by a video also needs
        // the level. The rest get a padlock and a dark tint but stay touchable, as the touch is
        // what offers the unlocking.
        const bool open = record->Lock == -1 || p->GetSubMenuItemStatusByID(id) ||
                          (p->GetVideoSubMenuItemStatusByID(id) && roleLevel() >= record->LockLeve);
        if (open) continue;
        if (auto* padlock = Sprite::create(PADLOCK)) {
            const Size size = entry->getContentSize();
            padlock->setPosition(size.width / 2, size.height / 2);
            entry->addChild(padlock, 1, PADLOCK_TAG);
        }
        entry->setColor(Color3B(120, 120, 120));
        entry->setOpacity(150);
        if (roleLevel() < record->LockLeve) {
            auto* label = ui::Text::create("Lv" + std::to_string(record->LockLeve), "", 25);
            const Size size = entry->getContentSize();
            label->setTextColor(Color4B::WHITE);
            label->setPosition(size.width / 2, -size.height * 0.1f);
            entry->addChild(label, 200);
        }
    }
    subMenuList->scrollToTop(0.5f);
    templ->setVisible(false);
}

void GameForm::onSubMenuItemTouchListener(Ref* sender, ui::TouchEventType type) {
    auto* entry = dynamic_cast<Node*>(sender);
    if (!entry) return;
    if (type == ui::TouchEventType::BEGAN) {
        nox::NoxActions::ButtonAction(entry);
        SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    } else if (type == ui::TouchEventType::ENDED) {
        // Acts on release and ignores CANCELED, so a touch the list takes over for scrolling picks
        // nothing.
        const int id = entry->getTag();
        if (JudgeSubmenuItemBuy(id)) {
            RefreshBackgroundImage(id);
            if (m_pCurrItem) m_pCurrItem->RefreshItemAndMonsterImage(id);
        }
    }
}

// Returns true if the variant may be applied at once. Otherwise opens the level dialog or, with
// the level reached, the unlock dialog, and the caller leaves the pictures alone.
bool GameForm::JudgeSubmenuItemBuy(int id) {
    Player* p = player();
    const ItemSubMenu* record = variantRecord(id);
    if (!p || !record) return true;
    if (p->GetVideoSubMenuItemStatusByID(id) || record->Lock == -1) return true;
    if (roleLevel() < record->LockLeve) {
        Node* dialog = UIFactory::getInstance()->showDialogTextForm(0, id);
        addToRunningScene(dialog, 10);
        return dialog == nullptr;
    }
    if (p->GetSubMenuItemStatusByID(id)) return true;
    // Remembered before the dialog opens, since the finished video brings no id of its own.
    pendingSubMenuId = id;
    addToRunningScene(UIFactory::getInstance()->showDialogImageForm(id), 10);
    return false;
}

void GameForm::onBought(int id) {
    // A purchase notice is taken only by a form that is waiting for one; -1 means none is awaited.
    if (pendingSubMenuId == -1) return;
    Player* p = player();
    const ItemSubMenu* record = variantRecord(id);
    if (!p) return;
    {
        // The block ends the batch before the new total is posted. A price of 200 is passed as
        // -200, and a missing record costs nothing.
        Player::SaveBatch purchase;
        p->addCoins(-(record ? record->Price : 0));
        p->SetSubMenuItemStatusByID(id, true);
    }
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, IntRef::create(p->getCurrGold()));
    refreshSubmenuLockStatus(id);
    refreshSubmenuLockColor(id);
    addToRunningScene(UIFactory::getInstance()->showCongratulationForm(id, nullptr), 10);
    if (getWindowId() == WID_CAMERA) RefreshBackgroundImage(id);
    scheduleOnce(
        [this, id](float) {
            if (m_pCurrItem) m_pCurrItem->RefreshItemAndMonsterImage(id);
            pendingSubMenuId = -1;
        },
        0.1f, "afterBuy");
}

void GameForm::onVideoFinished() {
    if (pendingSubMenuId == -1) return;
    // Copied, because the timer uses the id and then sets the member back to -1.
    const int id = pendingSubMenuId;
    scheduleOnce(
        [this, id](float) {
            if (Player* p = player()) p->SetVideoSubMenuItemStatusByID(id, true);
            refreshSubmenuLockStatus(id);
            refreshSubmenuLockColor(id);
            if (m_pCurrItem) m_pCurrItem->RefreshItemAndMonsterImage(id);
            lastVideoUnlockedId = id;
            pendingSubMenuId = -1;
        },
        0.1f, "afterVideo");
}

void GameForm::onMReturnSatatus() {
    if (!m_pCurrItem) return;
    Player* p = player();
    if (!p) return;
    const int id = m_pCurrItem->getID();
    const int use = p->getItemUse(id);
    // With a use count below 2 only the button call is made. From 2 on, a tool that leaves the
    // customer untouched stops at the next test, and the others also mark the customer as worked
    // on, unless freePlay is 1.
    if (use < 2) {
        if (menu) menu->setReturnBtnTouch();
        return;
    }
    if (leavesCustomerUntouched(id)) return;
    if (p->freePlay != 1) p->customerWorkedOn = true;
    if (menu) menu->setReturnBtnTouch();
}

void GameForm::refreshStarStatusFunc() {
    if (!pageDotPanel) return;
    for (int i = 0; i < pageCount; ++i)
        if (auto* dot = dynamic_cast<ui::ImageView*>(pageDotPanel->getChildByTag(i)))
            dot->loadTexture(i == currentPage ? DOT_ON : DOT_OFF);
}

void GameForm::setSubMenuStatus(bool visible) {
    if (subMenuPanel) subMenuPanel->setVisible(visible);
}

void GameForm::runRoleExpression(int expression) {
    // RoleAniType comes straight from the tool's record, so values other than these two leave the
    // face as it is.
    if (expression != ERoleExpression_Normal && expression != ERoleExpression_CloseEye) return;
    if (auto* person = UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON))
        person->setPersonExpression(expression);
}

void GameForm::stopRoleExpression() {
    runRoleExpression(ERoleExpression_Normal);
}

void GameForm::refreshItemLockColor(int toolId) {
    if (Node* icon = toolPanel ? toolPanel->getChildByTag(toolId) : nullptr) icon->setColor(Color3B::WHITE);
}

void GameForm::refreshSubmenuLockColor(int id) {
    // Undoes the tint of 120 and the opacity of 150 set by RefreshSubMenu. The list may show
    // another tool's variants by now, in which case no entry is found and nothing changes.
    Node* inner = subMenuList ? subMenuList->getInnerContainer() : nullptr;
    if (Node* entry = inner ? inner->getChildByTag(id) : nullptr) {
        entry->setColor(Color3B::WHITE);
        entry->setOpacity(255);
    }
}

void GameForm::refreshSubmenuLockStatus(int id) {
    Node* inner = subMenuList ? subMenuList->getInnerContainer() : nullptr;
    Node* entry = inner ? inner->getChildByTag(id) : nullptr;
    if (!entry) return;
    // Hiding is enough, as the next RefreshSubMenu drops the entry with its padlock.
    if (Node* padlock = entry->getChildByTag(PADLOCK_TAG)) padlock->setVisible(false);
    if (auto* widget = dynamic_cast<ui::Widget*>(entry)) widget->setTouchEnabled(true);
}
