// ZOLT-3.OVL: the attack phase.
#include "attack/attack.h"
#include "game/program.h"

int main(int argc, char** argv) { return vorlund::run_game_program(argc, argv, vorlund::attack::attack_phase_main); }
