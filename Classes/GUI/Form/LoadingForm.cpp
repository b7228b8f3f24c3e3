/*
 * Shows the loading layout, with a native advert in place of the figure when one is available, and
 * starts the game scene after three seconds. The timer does not depend on the layout, so the visit
 * starts even if that fails to load.
 */
#include "GUI/Form/LoadingForm.h"

#include "GUI/Form/FormLayout.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "stage/core/Action.h"

using namespace stage;

bool LoadingForm::init() {
    if (!Form::init()) return false;
    setKeyboardEnabled(false);
    NoxSDK::hideOptAD();
    Node* root = formlayout::load("logo.csb");
    if (root) {
        addChild(root);
        formlayout::scalePositionAndSize(formlayout::child(root, "Image_bg"));
        if (Node* person = formlayout::child(root, "Panel_person")) person->setVisible(true);
        logoscreen::fillLoadingPanels(root);
        if (NoxSDK::haveNativeAd()) {
            // Must follow fillLoadingPanels, which puts the figure into this panel.
            if (Node* person = root->findChildByName("Panel_person")) person->setVisible(false);
            runAction(Sequence::create(DelayTime::create(0.2f),
                                       CallFunc::create([] { NoxSDK::showNativeAdForLoading(); })));
        }
    }
    runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([this] {
                                   // Removal may drop the last reference while this callback still
                                   // runs, so the form holds itself until the scene change is
                                   // done.
                                   retain();
                                   removeFromParentAndCleanup(true);
                                   SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
                                   release();
                               })));
    return true;
}
