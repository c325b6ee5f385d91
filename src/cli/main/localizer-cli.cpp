/*
 * Prints the program's name and exits with status zero.
 */
#include <cstdio>
int main() { std::puts("localizer-cli"); return 0; }
