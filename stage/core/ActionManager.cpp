/*
 * Keeps the running actions of each node and steps them once per update call. entries_ owns one
 * Entry per target, and index_ finds that Entry by node pointer. Removing an action only empties
 * its slot, so update can walk the vectors by index while actions add, remove or pause others.
 * compact drops the empty slots and entries afterwards. The manager holds one reference to each
 * action in a slot, but holds a target only while update steps that target's actions.
 */
#include "stage/core/ActionManager.h"

#include "stage/core/Action.h"
#include "stage/core/Node.h"

#include <algorithm>

namespace stage {

namespace {

// Empties the slot before releasing its action: the release may destroy the action, and with it
// a node whose destructor comes back here.
void clearSlot(Action*& slot) {
    Action* action = slot;
    slot = nullptr;
    action->release();
}

void clearSlots(std::vector<Action*>& actions) {
    for (Action*& slot : actions)
        if (slot) clearSlot(slot);
}

} // namespace

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        // The paused argument counts only for a target without an entry; otherwise the new action
        // follows the state the entry already has.
        entry->paused = paused;
        index_[target] = entry;
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (Action*& slot : entry->actions) {
        if (slot == action) {
            clearSlot(slot);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (Action*& slot : entry->actions) {
        if (slot && slot->getTag() == tag) {
            clearSlot(slot);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (Action*& slot : entry->actions)
        if (slot && slot->getTag() == tag) clearSlot(slot);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* entry = find(target)) clearSlots(entry->actions);
}

void ActionManager::forgetTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    removeAllActionsFromTarget(target);
    entry->forgotten = true;
    entry->target = nullptr;
    index_.erase(target);
    // During update, compacting would shift the vectors being walked, so the flagged entry stays
    // until update ends. Its index key is already gone, so a new node at the same address gets an
    // entry of its own.
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_)
        clearSlots(entry->actions);
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* a : entry->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    // A forgotten entry awaiting compact has a null target. addAction never indexes null, so such
    // an entry counts as zero.
    for (const auto& entry : entries_)
        n += getNumberOfRunningActionsInTarget(entry->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries added while stepping start next frame.
    const size_t count = entries_.size();
    for (size_t e = 0; e < count; ++e) {
        Entry* entry = entries_[e].get();
        if (entry->forgotten || entry->paused || !entry->target) continue;
        Node* target = entry->target;
        // Held through the loop, since a step may drop the last other reference to the node.
        target->retain();
        // The size is taken before the steps: with 2 actions, one that a step appends lands in
        // slot 2 and first runs in the next update.
        const size_t actionCount = entry->actions.size();
        for (size_t i = 0; i < actionCount && !entry->forgotten; ++i) {
            Action* action = entry->actions[i];
            if (!action) continue;
            action->retain();
            action->step(dt);
            // If the step removed this action, its slot is null and the manager's reference has
            // already been released, so only the temporary one is left to give back. A finished
            // action still in its slot gives up both.
            if (!entry->forgotten && i < entry->actions.size() && entry->actions[i] == action &&
                action->isDone()) {
                action->stop();
                entry->actions[i] = nullptr;
                action->release();
            }
            action->release();
            if (entry->paused) break;
        }
        target->release(); // may destroy the target, which forgets its entry
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (auto& entry : entries_)
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr),
                             entry->actions.end());
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [this](const std::unique_ptr<Entry>& entry) {
                                      // An entry that runs empty is dropped together with its
                                      // paused flag, so the next addAction for that node sets the
                                      // flag anew.
                                      const bool drop = entry->forgotten || entry->actions.empty();
                                      if (drop && !entry->forgotten) index_.erase(entry->target);
                                      return drop;
                                  }),
                   entries_.end());
}

} // namespace stage
