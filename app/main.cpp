#include <cstdio>

int main() {
    std::puts("ashroad");
    return 0;
}
