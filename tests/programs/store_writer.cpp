// Opens a key-value store, sets one int, flushes, says so on stdout and waits to be killed.
// Usage: store_writer <store path> <key> <value>
#include "stage/core/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: store_writer <store path> <key> <value>\n");
        return 2;
    }
    stage::UserDefault::setStorePath(argv[1]);
    stage::UserDefault* store = stage::UserDefault::getInstance();
    store->setIntegerForKey(argv[2], std::atoi(argv[3]));
    store->flush();
    std::printf("flushed %s\n", argv[3]);
    std::fflush(stdout);
    for (;;)
        pause();
}
