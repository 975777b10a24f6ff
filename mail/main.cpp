// ZOLT-M.OVL: the door mail program.
#include "game/program.h"
#include "mail/mail.h"

int main(int argc, char** argv) { return vorlund::run_game_program(argc, argv, vorlund::mail::mail_main); }
