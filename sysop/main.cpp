// ZOLT-S.OVL: the sysop's maintenance program.
#include "game/program.h"
#include "sysop/sysop.h"

int main(int argc, char** argv) {
    return vorlund::run_game_program(argc, argv, vorlund::sysop::sysop_maintenance_main);
}
