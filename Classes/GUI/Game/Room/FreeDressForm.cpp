/*
 * Runs the dress room's pages in free play, handing the base class the free window id and the
 * free-play flag. It differs from the base in the camera button, the customer's place on each page
 * and the exit from the last page.
 */
#include "GUI/Game/Room/FreeDressForm.h"

#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "scenes/GameScene.h"
#include "shell/Metrics.h"

using namespace stage;

namespace {
// On this page she stands lower and at full size.
constexpr int WHOLE_FIGURE_PAGE = 2;
} // namespace

FreeDressForm::FreeDressForm() : DressForm(WID_FREE_DRESS, true) {}

bool FreeDressForm::init() {
    if (!DressForm::init()) return false;
    if (menu) menu->setToCameraBtnVisible(false);
    return true;
}

// The place is chosen from currentPage, so the page has to be set before this call; without an
// open person layer nothing moves.
void FreeDressForm::refreshpersonPosFunc() {
    auto* person = UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON);
    if (!person) return;
    if (currentPage == WHOLE_FIGURE_PAGE)
        person->MovePersonPosition(NOX_ROLE_VECDRESSWAI, NOX_ROLE_SCALE_DRESSWAIR);
    else
        person->MovePersonPosition(NOX_ROLE_VECDRESS, NOX_ROLE_SCALE_DRESSR);
}

void FreeDressForm::leaveLastPage() {
    if (GameScene* scene = GameScene::running()) scene->ExChangeAndBgAndGameForm(ERoom_Camera);
}
