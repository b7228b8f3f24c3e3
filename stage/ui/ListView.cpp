/*
 * Keeps an ordered list of widgets inside a scroll view's inner container and places them in a
 * column or a row. Inserting, removing or changing the margin only edits the list and sets dirty_;
 * positions and the inner size follow in doLayout, which update runs when the flag is set. Until
 * then both are out of date, so code that needs them in the same frame must call doLayout itself.
 */
#include "stage/ui/ListView.h"

#include "stage/ui/WidgetDraw.h"

#include <algorithm>

namespace stage::ui {

ListView* ListView::create() {
    return makeWidget<ListView>();
}

ListView::~ListView() {
    for (Widget* item : items_)
        item->release();
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, items_.size());
}

// A null item or one already in the list is ignored, and an index past the end appends.
void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item) return;
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) return;
    index = std::min(index, items_.size());
    // Retain comes before the detach, since the old parent may hold the last reference.
    item->retain();
    if (item->getParent()) item->removeFromParent();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    inner_->addChild(item);
    dirty_ = true;
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    Widget* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    // An item that has since moved to another parent is left there; only the list's reference is
    // dropped.
    if (item->getParent() == inner_) inner_->removeChild(item, true);
    item->release();
    dirty_ = true;
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    while (!items_.empty())
        removeItem(items_.size() - 1);
}

Widget* ListView::getItem(size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

size_t ListView::getIndex(const Widget* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? static_cast<size_t>(-1) : static_cast<size_t>(it - items_.begin());
}

void ListView::setItemsMargin(float spacing) {
    spacing_ = spacing;
    dirty_ = true;
}

void ListView::doLayout() {
    dirty_ = false;
    // Items that left the container some other way are dropped from the list.
    for (size_t i = items_.size(); i-- > 0;) {
        // Going backwards keeps the indexes still to be visited valid after an erase.
        if (items_[i]->getParent() != inner_) {
            items_[i]->release();
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Rect box = items_[i]->getBoundingBox();
        total += horizontal ? box.size.width : box.size.height;
        // Gaps lie only between items: three items of 50 with spacing 10 total 170.
        if (i > 0) total += spacing_;
    }
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    const Size& inner = inner_->getContentSize();
    // Each item is placed by its bounding box: vertical lists from the top, at the left edge;
    // horizontal lists from the left, centred in height.
    float cursor = horizontal ? 0 : inner.height;
    for (Widget* item : items_) {
        const Rect box = item->getBoundingBox();
        // Moving an item doesn't change this offset, so adding it to the wanted corner works for
        // any anchor point.
        const Vec2 offset = item->getPosition() - box.origin; // position relative to the box corner
        if (horizontal) {
            item->setPosition(Vec2(cursor, (inner.height - box.size.height) / 2) + offset);
            cursor += box.size.width + spacing_;
        } else {
            // The height comes off first because the corner is the bottom one: in a container 170
            // high, three items of 50 with spacing 10 land at 120, 60 and 0.
            cursor -= box.size.height;
            item->setPosition(Vec2(0, cursor) + offset);
            cursor -= spacing_;
        }
    }
}

void ListView::update(float dt) {
    if (dirty_) doLayout();
    ScrollView::update(dt);
}

Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    if (const auto* v = dynamic_cast<const ListView*>(model)) spacing_ = v->spacing_;
}

void ListView::copyClonedChildren(const Widget* model) {
    const auto* v = dynamic_cast<const ListView*>(model);
    if (!v) return;
    for (Node* child : v->inner_->getChildren()) {
        auto* item = dynamic_cast<Widget*>(child);
        // Items are skipped here and cloned below through pushBackCustomItem, so that the copy's
        // items_ knows them too.
        if (item && v->getIndex(item) != static_cast<size_t>(-1)) continue; // items follow, in list order
        if (Node* copy = cloneNode(child)) addChild(copy, child->getLocalZOrder());
    }
    for (Widget* item : v->items_) {
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    }
    doLayout();
}

} // namespace stage::ui
