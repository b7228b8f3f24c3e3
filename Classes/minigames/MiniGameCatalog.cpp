/*
 * Maps a game index to its descriptive row and to a newly created game layer. Both lookups answer
 * an unknown index with null, so callers must check the result unless the index is known to be in
 * range.
 */
#include "minigames/MiniGameCatalog.h"

#include "minigames/MiniFindCatScene.h"
#include "minigames/MiniFishingScene.h"
#include "minigames/MiniHitMouseScene.h"
#include "stage/core/Log.h"

namespace {
// The position is the game index, so the order must agree with the MINI_GAME_* cases in
// createMiniGameLayer(); otherwise a button would show one game and start another.
constexpr MiniGameInfo GAMES[MINI_GAME_COUNT] = {
    {"HitMouse", "HitMouse/mini_game_hitmouse.png", "HitMouse/ui_name_hitmouse.png",
     "HitMouse/mini_preview_hitmouse.png", 40},
    {"FindCat", "FindCat/mini_game_findcat.png", "FindCat/ui_name_findcat.png",
     "FindCat/mini_preview_findcat.png", 20},
    {"Fishing", "Fishing/mini_game_fishingt.png", "Fishing/ui_name_fishing.png",
     "Fishing/mini_preview_fishing.png", 35},
};
} // namespace

const MiniGameInfo* miniGameInfo(int index) {
    return index >= 0 && index < MINI_GAME_COUNT ? &GAMES[index] : nullptr;
}

MiniBaseLayer* createMiniGameLayer(int index) {
    MiniBaseLayer* layer = nullptr;
    switch (index) {
    case MINI_GAME_HIT_MOUSE:
        layer = MiniHitMouseScene::create();
        break;
    case MINI_GAME_FIND_CAT:
        layer = MiniFindCatScene::create();
        break;
    case MINI_GAME_FISHING:
        layer = MiniFishingScene::create();
        break;
    default:
        break;
    }
    if (!layer) {
        // A game of the table that fails has already said why (its layout, sheet or armature).
        const MiniGameInfo* info = miniGameInfo(index);
        // A known game is logged quietly, while an index outside the table gets a warning because
        // nothing else has reported it.
        if (info)
            STAGE_LOG_DEBUG("mini-game %d (%s) cannot be created", index, info->name);
        else
            STAGE_LOG_WARN("mini-game %d cannot be created", index);
    }
    return layer;
}
