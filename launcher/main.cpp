// ZOLT.EXE: the door launcher. Run in the game directory with the start
// parameter, it leaves the resume marker of a fresh visit and starts the hub.
#include <cstdio>
#include <string>

#include "common/failure.h"
#include "platform/files.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ZOLT.EXE <node configuration file | /L | *name>\n");
        return 1;
    }
    const std::string start_parameter = argv[1];
    try {
        vorlund::platform::write_lines_atomic("_ZOLT.POS", {"0", start_parameter},
                                              vorlund::platform::Durability::renamed);
        vorlund::platform::start_program("./ZOLT-P.OVL", {"0", start_parameter});
    } catch (const vorlund::ProgramFailure& failure) {
        vorlund::platform::remove_spare("_ZOLT.POS");
        std::fprintf(stderr, "ZOLT.EXE: cannot start ZOLT-P.OVL (error %d: %s)\n", failure.number(),
                     failure.what());
        return 1;
    }
}
