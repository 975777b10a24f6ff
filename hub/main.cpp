// ZOLT-P.OVL: the hub.
#include "game/program.h"
#include "hub/hub.h"

// Started without arguments, the hub begins a fresh visit with flag 0.
int main(int argc, char** argv) {
    return vorlund::run_game_program(argc, argv, vorlund::hub::hub_main, vorlund::WithoutArguments::fresh_visit);
}
