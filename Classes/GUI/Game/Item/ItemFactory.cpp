/*
 * Turns a tool id into a ready tool object: the tool table gives the id's kind, the kind picks the
 * class, and the new object is initialised before it is handed out.
 */
#include "GUI/Game/Item/ItemFactory.h"

#include "GUI/Game/Item/ItemChuifengji.h"
#include "GUI/Game/Item/ItemGeneral.h"
#include "GUI/Game/Item/ItemQudou.h"
#include "GUI/Game/Item/ItemRanfa.h"
#include "GUI/Game/Item/ItemReplace.h"
#include "GUI/Game/Item/ItemXifaye.h"
#include "GUI/Game/Item/ItemXiuHair.h"
#include "GUI/Game/Item/ToolTable.h"

namespace {

// General and any kind without a case end at the ItemGeneral below. The caller owns the object
// returned.
ItemBase* make(EGameItemType id, stage::ui::Widget* icon, stage::Node* base) {
    switch (tooltable::of(id).kind) {
    case ToolKind::Xifaye:
        return new ItemXifaye(id, icon, base);
    case ToolKind::Chuifengji:
        return new ItemChuifengji(id, icon, base);
    case ToolKind::XiuHair:
        return new ItemXiuHair(id, icon, base);
    case ToolKind::Ranfa:
        return new ItemRanfa(id, icon, base);
    case ToolKind::Replace:
        return new ItemReplace(id, icon, base);
    case ToolKind::Qudou:
        return new ItemQudou(id, icon, base);
    case ToolKind::General:
        break;
    }
    return new ItemGeneral(id, icon, base);
}

} // namespace

// The single instance is built on the first call.
ItemFactory* ItemFactory::getInstance() {
    static ItemFactory instance;
    return &instance;
}

ItemBase* ItemFactory::Create(EGameItemType id, stage::ui::Widget* icon, stage::Node* base) {
    if (id == EItem_None) return nullptr;
    ItemBase* tool = make(id, icon, base);
    if (!tool->init()) {
        // Drops the reference that new gave, so a tool that failed to set up is not leaked. On
        // success autorelease takes that reference over, and a caller who keeps the tool must
        // retain it.
        tool->release();
        return nullptr;
    }
    tool->autorelease();
    return tool;
}
