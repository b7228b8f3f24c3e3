/*
 * Runs a five-page panel of hair tools in free play. The arrow handlers slide the panel through
 * turnTo, then afterTurn plays the sound and resets the problems. currentPage is the state they
 * share: it gives the slide's distance, the left arrow's visibility and whether the right arrow
 * turns a page or opens the free dress room.
 */
#include "GUI/Game/Room/FreeHairForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/Item/ToolTable.h"
#include "GUI/Game/MenuControl.h"
#include "scenes/GameScene.h"
#include "sound/SoundManage.h"
#include "stage/core/Action.h"
#include "stage/ui/ImageView.h"

#include <iterator>

using namespace stage;

namespace {

constexpr int LAST_PAGE = FreeHairForm::PAGES - 1;
constexpr int SOUND_PAGE = 6;
const Color3B GREY(150, 150, 150);
// The sparkle wand stays grey up to this level.
constexpr int WAND_GREY_LEVEL = 18;
constexpr int HAIR_GROWER = 5;

} // namespace

FreeHairForm::FreeHairForm() : GameForm(WID_FREE_HAIR) {
    toolList.assign(std::begin(tooltable::FREE_HAIR_ROOM), std::end(tooltable::FREE_HAIR_ROOM));
    // Swipes turn pages on every page.
    swipeEnabled = true;
    currentPage = 0;
}

bool FreeHairForm::init() {
    if (!GameForm::init()) return false;
    Player* p = player();
    // The icon callback below uses the player without a check, so init stops here when there is
    // none.
    if (!p) return false;
    if (!loadRoomLayout("hair.csb", true)) return false;
    if (menu) {
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(true);
        menu->setReturnBtnVisible(false);
    }
    createTools(
        [p](ui::ImageView* icon, const Item& record) {
            if (record.UnlockLevel > p->readRoleLevel()) addLockMark(icon);
            // Lock mark and grey come from separate tests, so an icon can be grey without being
            // locked.
            if (!p->GetItemStatusByID(record.ID)) icon->setColor(GREY);
            if (p->languageFlag == 1 && record.ID == HAIR_GROWER)
                icon->loadTexture("UI_CH/hair_daoju_zengfaye.png");
        },
        ToolPanelStyle{false, false});
    // Level 18 still greys the wand and 19 does not. This is decided once here, since reflist does
    // nothing in this room.
    if (p->readRoleLevel() <= WAND_GREY_LEVEL)
        if (Node* wand = formlayout::child(toolPanel, "Image_xiaoyan")) wand->setColor(GREY);
    setUpPageDots(root, PAGES, true);
    setUpSubMenu(root, false);
    listenToToolPanel();
    return true;
}

void FreeHairForm::turnTo(int page) {
    setSubMenuStatus(false);
    // The shift is relative and needs the old page, so currentPage is updated last: from page 1 to
    // 2 the panel moves by -PAGE_WIDTH.
    if (toolPanel)
        toolPanel->runAction(MoveBy::create(TURN_TIME, Vec2(PAGE_WIDTH * (currentPage - page), 0)));
    currentPage = page;
}

void FreeHairForm::afterTurn() {
    SoundManage::getInstance()->playSound(SOUND_PAGE);
    resetProblems();
    refreshPaopaoStatus();
}

void FreeHairForm::RightBtnCallBackFunc(Node*) {
    if (currentPage == LAST_PAGE) {
        if (GameScene* scene = GameScene::running()) scene->ExChangeAndBgAndGameForm(ERoom_FreeDress);
        return;
    }
    turnTo(currentPage + 1);
    // currentPage is already the new page here, so this is the step from 0 to 1.
    if (currentPage == 1 && menu) menu->setLeftBtnVisible(true);
    afterTurn();
}

void FreeHairForm::LeftBtnCallBackFunc(Node*) {
    setSubMenuStatus(false);
    if (currentPage > 0) {
        turnTo(currentPage - 1);
        if (currentPage == 0 && menu) menu->setLeftBtnVisible(false);
    }
    afterTurn();
}
