#include "GUI/Game/Item/ItemFactory.h"

#include "GUI/Game/Item/ItemChuifengji.h"
#include "GUI/Game/Item/ItemGeneral.h"
#include "GUI/Game/Item/ItemQudou.h"
#include "GUI/Game/Item/ItemRanfa.h"
#include "GUI/Game/Item/ItemReplace.h"
#include "GUI/Game/Item/ItemXifaye.h"
#include "GUI/Game/Item/ItemXiuHair.h"

namespace {

enum class Kind { Xifaye, General, Chuifengji, XiuHair, Ranfa, Replace, Qudou };

Kind kindOf(int id) {
    switch (id) {
    case 0:
    case 13:
        return Kind::Xifaye;
    case 2:
        return Kind::Chuifengji;
    case 11:
        return Kind::Ranfa;
    case 12:
    case 26:
        return Kind::Replace;
    case 15:
    case 44:
        return Kind::Qudou;
    default:
        break;
    }
    if (id >= 3 && id <= 10) return Kind::XiuHair;
    if (id >= 33 && id <= 43) return Kind::Replace;
    return Kind::General;
}

ItemBase* make(EGameItemType id, stage::ui::Widget* icon, stage::Node* base) {
    switch (kindOf(id)) {
    case Kind::Xifaye:
        return new ItemXifaye(id, icon, base);
    case Kind::Chuifengji:
        return new ItemChuifengji(id, icon, base);
    case Kind::XiuHair:
        return new ItemXiuHair(id, icon, base);
    case Kind::Ranfa:
        return new ItemRanfa(id, icon, base);
    case Kind::Replace:
        return new ItemReplace(id, icon, base);
    case Kind::Qudou:
        return new ItemQudou(id, icon, base);
    case Kind::General:
        break;
    }
    return new ItemGeneral(id, icon, base);
}

} // namespace

ItemFactory* ItemFactory::getInstance() {
    static ItemFactory instance;
    return &instance;
}

ItemBase* ItemFactory::Create(EGameItemType id, stage::ui::Widget* icon, stage::Node* base) {
    if (id == EItem_None) return nullptr;
    ItemBase* tool = make(id, icon, base);
    if (!tool->init()) {
        tool->release();
        return nullptr;
    }
    tool->autorelease();
    return tool;
}
