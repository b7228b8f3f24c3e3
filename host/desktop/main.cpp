#include <cstdio>

int main() {
    std::puts("tressmoor");
    return 0;
}
