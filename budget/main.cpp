// ZOLT-1.OVL: the budget phase, the first program of a turn.
#include "budget/budget.h"
#include "game/program.h"

int main(int argc, char** argv) {
    return vorlund::run_game_program(argc, argv, vorlund::budget::budget_phase_main);
}
