#pragma once

#include "GUI/Game/Item/ItemTypes.h"

class ItemBase;
namespace stage {
class Node;
namespace ui {
class Widget;
}
} // namespace stage

// Makes the tool class for a tool id.
class ItemFactory {
  public:
    static ItemFactory* getInstance();

    // Autoreleased and initialised; null for id -1 or when the tool cannot be set up.
    ItemBase* Create(EGameItemType id, stage::ui::Widget* icon, stage::Node* base);

    ItemFactory(const ItemFactory&) = delete;
    ItemFactory& operator=(const ItemFactory&) = delete;

  private:
    ItemFactory() = default;
};
