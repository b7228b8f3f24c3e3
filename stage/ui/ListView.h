#pragma once

#include "stage/ui/ScrollView.h"

#include <vector>

namespace stage {
namespace ui {

// A scroll view whose items are laid out one after the other: top to bottom (vertical) or left
// to right (horizontal), `spacing` apart; the inner container grows to hold them.
class ListView : public ScrollView {
  public:
    static ListView* create();
    ~ListView() override;
    const char* typeName() const override { return "ListView"; }

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(size_t index) const;
    const std::vector<Widget*>& getItems() const { return items_; }
    size_t getIndex(const Widget* item) const; // npos when absent
    void setItemsMargin(float spacing);
    float getItemsMargin() const { return spacing_; }
    // Lay the items out now (also done at the next frame after any change).
    void doLayout();

    void update(float dt) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;

  private:
    std::vector<Widget*> items_; // retained here as well as by the inner container
    float spacing_ = 0;
    bool dirty_ = false;
};

} // namespace ui
} // namespace stage
