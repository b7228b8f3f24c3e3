#pragma once

// The three mini-games: one row each for the list, the preview and the pass test.
//
// How a game plugs in: derive its layer from MiniBaseLayer (set gameIndex, the pause button
// position and, if it has one, the play panel; override restartGame, refresh, pauseMiniGame and
// resumeMiniGame and call the base versions), give it a static create() that returns null when
// init() fails, and add its case to createMiniGameLayer in MiniGameCatalog.cpp. The preview
// calls that function when the child taps play, and runs the layer in a scene of its own. Name
// its layouts, with the nodes the code looks up, in MiniGameContent.cpp so that --check-content
// covers them in both language folders.

class MiniBaseLayer;

enum MINI_GAME_INDEX {
    MINI_GAME_HIT_MOUSE = 0,
    MINI_GAME_FIND_CAT = 1,
    MINI_GAME_FISHING = 2,
    MINI_GAME_COUNT = 3,
};

struct MiniGameInfo {
    const char* name;
    // Pictures in the language folder.
    const char* listIcon;
    const char* titleImage;
    const char* previewImage;
    int passScore;
};

// Null for an index outside the table.
const MiniGameInfo* miniGameInfo(int index);
// A new, initialised game layer (autoreleased), or null with one log line when the game cannot
// be created (not built, or its init failed).
MiniBaseLayer* createMiniGameLayer(int index);
