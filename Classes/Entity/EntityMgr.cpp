/*
 * Creates the player on first request and clears the stored pointer before releasing it, so
 * getPlayer() never returns the released one.
 */
#include "Entity/EntityMgr.h"

#include "Entity/Player.h"

EntityMgr::~EntityMgr() {
    clearPlayer();
}

Player* EntityMgr::createPlayer() {
    if (!player_) {
        player_ = new Player();
        player_->init();
    }
    return player_;
}

void EntityMgr::clearPlayer() {
    if (player_) {
        Player* old = player_;
        player_ = nullptr;
        old->release();
    }
}
