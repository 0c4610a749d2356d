#include <cstdio>
int main() { std::puts("somnivore"); return 0; }
