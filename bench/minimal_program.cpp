// The yardstick of the start-up figures: a C++ program that writes one byte
// and waits, built with the compiler's defaults.
#include <iostream>
#include <unistd.h>

int main() {
    std::cout << 'x' << std::flush;
    ::pause();
}
