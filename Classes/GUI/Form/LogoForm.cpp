/*
 * Shows the start-up splash and fills the loading panels that the loading form also uses.
 * LogoForm::init lays the loading layout at the bottom, covers it with an opaque white layer
 * carrying the splash picture, and sets a timer that calls goHome. firstPictures lists the image
 * files for this screen by language.
 */
#include "GUI/Form/LogoForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/LoadingForm.h"
#include "shell/SceneManager.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Timeline.h"

using namespace stage;

// The loading figure, its sparkles and the looping "Loading" caption; the loading form shares them.
void logoscreen::fillLoadingPanels(Node* root) {
    // The panel may be missing: scalePosition accepts null, and the children are added only after
    // the test.
    Node* person = formlayout::child(root, "Panel_person");
    formlayout::scalePosition(person);
    if (person) {
        if (auto* figure = SkeletonAnimation::create("res/logo/loading.json", "res/logo/loading.atlas")) {
            figure->setAnimation(0, "animation", true);
            person->addChild(figure);
        }
        if (auto* sparkles = ParticleSystem::create("res/logo/effect_loading.plist")) {
            sparkles->setPosition(Vec2());
            // Layer 3 draws the sparkles over the figure, which is added at the default layer.
            person->addChild(sparkles, 3);
        }
    }
    Node* loading = formlayout::child(root, "Panel_loading");
    formlayout::scalePosition(loading);
    if (!loading) return;
    Node* caption = ui::LayoutReader::createNode("res/logo/Ani_logo.csb");
    if (!caption) return;
    loading->addChild(caption);
    // The timeline runs as an action on the caption it animates; play then loops its "ani_loading"
    // part.
    if (auto* timeline = ui::LayoutReader::createTimeline("res/logo/Ani_logo.csb")) {
        caption->runAction(timeline);
        timeline->play("ani_loading", true);
    }
    Player* player = EntityMgr::getInstance()->getPlayer();
    // The caption layout is the same for both languages; only its picture is exchanged.
    if (player && player->languageFlag == 1)
        if (auto* sprite = dynamic_cast<Sprite*>(formlayout::child(caption, "Sprite_1")))
            sprite->setTexture("UI_CH/logo_loading.png");
}

// Gives eight names, or nine when languageFlag is 1: the splash picture is then the Chinese one,
// and the Chinese caption is added. The default caption stays in the list, since the layout is
// loaded before its picture is exchanged.
std::vector<std::string> logoscreen::firstPictures(int languageFlag) {
    // Named from the resource folder: they are resolved before the game sets its search paths.
    std::vector<std::string> names = {"res/logo/logo_bg.png",
                                      "res/logo/loading.png",
                                      "res/logo/logo_loading.png",
                                      "res/logo/loading_dot_rose.png",
                                      "res/logo/loading_dot_mint.png",
                                      "res/logo/loading_dot_lavender.png",
                                      "res/particle/particle_sparkle.png",
                                      languageFlag == 1 ? "res/UI_CH/ShapImage.png"
                                                        : "res/imgs/xinzeng/ShapImage.png"};
    if (languageFlag == 1) names.push_back("res/UI_CH/logo_loading.png");
    return names;
}

bool LogoForm::init() {
    if (!Form::init()) return false;
    Node* root = formlayout::load("res/logo.csb");
    // Without the layout the cover, the splash and the timer still work, so start-up goes on.
    if (root) {
        addChild(root);
        formlayout::scalePositionAndSize(formlayout::child(root, "Image_bg"));
        logoscreen::fillLoadingPanels(root);
    }
    auto* cover = LayerColor::create(Color4B(255, 255, 255, 255), visibleSize.width, visibleSize.height);
    // Layer 1 keeps the cover over the loading layout, which was added at the default layer.
    addChild(cover, 1);
    // The studio's splash, in the player's language.
    const Player* player = EntityMgr::getInstance()->getPlayer();
    const bool chinese = player && player->languageFlag == 1;
    if (auto* splash = Sprite::create(chinese ? "UI_CH/ShapImage.png" : "imgs/xinzeng/ShapImage.png")) {
        splash->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        cover->addChild(splash);
    }
    schedule([this](float dt) { goHome(dt); }, 3.0f, "goHome");
    return true;
}

void LogoForm::goHome(float) {
    // The timer repeats every three seconds, so it is stopped first; otherwise the home screen
    // would be requested again while this form lives.
    unschedule("goHome");
    SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
}
