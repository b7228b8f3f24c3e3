// Saves the coin total given on the command line through the player record and says so once the
// save returned; the durability test kills it right after that line.
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/core/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: coin_saver RES_DIR STORE_FILE COINS\n");
        return 2;
    }
    stage::setLogLevel(stage::LogLevel::Error);
    stage::FileUtils::getInstance()->setResourceDirectory(argv[1]);
    stage::UserDefault::setStorePath(argv[2]);
    Player* player = EntityMgr::instance()->createPlayer();
    player->totalGoldSum = std::atoi(argv[3]);
    player->saveTotalGoldSum();
    std::printf("saved %d\n", player->totalGoldSum);
    std::fflush(stdout);
    pause(); // wait for the kill
    return 0;
}
