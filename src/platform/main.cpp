// The program's entry point.
#include <cstdio>

int main() {
    std::puts("Vyre: no game can be played yet.");
    return 0;
}
