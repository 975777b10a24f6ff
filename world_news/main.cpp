// ZOLT-4.OVL: the world news phase.
#include "game/program.h"
#include "world_news/world_news.h"

int main(int argc, char** argv) {
    return vorlund::run_game_program(argc, argv, vorlund::world_news::world_news_main);
}
