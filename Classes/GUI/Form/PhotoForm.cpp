/*
 * Picks the snapshot's logo by language and closes the popup with a shrinking page.
 */
#include "GUI/Form/PhotoForm.h"

#include "GUI/Form/DialogSupport.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/RefPtr.h"

std::string PhotoForm::logoPicture() const {
    return dialogsupport::chinese() ? "UI_CH/common_logo.png" : "res/common/common_logo.png";
}

void PhotoForm::onClose() {
    if (!beginClose()) return;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    stage::RefPtr<Form> keep(this);
    // The callback owns a reference, so the form can be removed before the advert is requested.
    shrinkPage([keep] {
        keep->removeFromParentAndCleanup(true);
        Form::showPopAD(0.5f, true);
    });
}
