// ZOLT-2.OVL: the implementation phase, the second program of a turn.
#include "game/program.h"
#include "implementation/implementation.h"

int main(int argc, char** argv) {
    return vorlund::run_game_program(argc, argv, vorlund::implementation::implementation_phase_main);
}
