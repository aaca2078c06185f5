#include <cstdio>

int main() {
    std::puts("zept: the editor is not built yet.");
    return 1;
}
