#include "RoomsSupport.h"

#include "GUI/Form/WindowId.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/ui/Button.h"
#include "stage/ui/Widget.h"
#include "support/Forms.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stage;
using namespace rooms;
using testsupport::form;
using testsupport::GameSession;

namespace {

// Every visible button of the tool bar, with its name.
void visibleButtons(Node* node, std::vector<std::pair<std::string, Rect>>& out) {
    if (!node->isVisible()) return;
    // A button greyed for now (the redo button before she is worked on) still covers what is under it.
    if (auto* widget = dynamic_cast<ui::Widget*>(node);
        widget && (widget->isTouchEnabled() || dynamic_cast<ui::Button*>(widget)))
        out.emplace_back(widget->getName(), widget->getWorldBounds());
    for (Node* child : node->getChildren())
        visibleButtons(child, out);
}

} // namespace

// Her wish bubble shows the wished look whole: none of the tool bar's buttons lies over it, in the
// three paid rooms and at the narrowest and widest window shapes.
TEST(WishBubble, NoToolBarButtonCoversTheWish) {
    struct Case {
        int room, windowId;
        const char* wish;
    } cases[] = {{ERoom_Hair, WID_HAIR, "Image_1"},
                 {ERoom_Makeup, WID_MAKEUP, "Image_makeup"},
                 {ERoom_Dress, WID_DRESS, "Image_dress"}};
    for (const Size window : {Size(640, 960), Size(540, 1260)}) {
        for (const Case& c : cases) {
            GameSession game(1766400000, window);
            GameForm* room = openVisit<GameForm>(game, c.room, 20, c.windowId);
            ASSERT_NE(room, nullptr) << c.room;
            game.tap(Vec2(60, 300)); // beside the order card: it closes and the bubble shows
            game.seconds(0.6f);
            auto* person = form<PersonLayer>(WID_PERSON);
            ASSERT_NE(person, nullptr);
            Node* wish = person->getRoot()->findChildByName("Panel_task")->findChildByName(c.wish);
            ASSERT_NE(wish, nullptr) << c.wish;
            ASSERT_TRUE(wish->isVisibleInTree()) << c.wish;
            // The bubble and what it holds (the wished items beside the portrait).
            std::vector<Rect> parts;
            std::function<void(Node*)> collect = [&](Node* node) {
                if (!node->isVisible()) return;
                if (node->getContentSize().width > 0) parts.push_back(node->getWorldBounds());
                for (Node* child : node->getChildren())
                    collect(child);
            };
            collect(wish);
            std::vector<std::pair<std::string, Rect>> buttons;
            visibleButtons(room->getMenuControl(), buttons);
            ASSERT_FALSE(buttons.empty());
            for (const Rect& part : parts)
                for (const auto& [name, rect] : buttons)
                    EXPECT_FALSE(rect.intersectsRect(part))
                        << c.wish << " under " << name << " at " << window.width << "x" << window.height
                        << ": " << part.getMinX() << ".." << part.getMaxX() << ", " << part.getMinY() << ".."
                        << part.getMaxY();
        }
    }
}
