// The floor of the game's starts and hand-overs: a C++ program that does
// nothing but start again, linked as the game's programs are.
//
//   minimal_program STARTS [LINE]
//
// It replaces itself by itself until STARTS images have run, as a visit's
// programs hand over by exec. The last one ends; with LINE, it first writes
// one byte there and waits to be stopped, as a program waits at its prompt.
#include <fcntl.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int starts = std::stoi(argv[1]);
    if (starts > 1) {
        std::string left = std::to_string(starts - 1);
        char* next[] = {argv[0], left.data(), argc > 2 ? argv[2] : nullptr, nullptr};
        ::execv(argv[0], next);
        return 127;
    }
    if (argc < 3) return 0;
    const int line = ::open(argv[2], O_RDWR | O_NOCTTY);
    if (line < 0 || ::write(line, "x", 1) != 1) return 1;
    for (;;) ::pause();
}
