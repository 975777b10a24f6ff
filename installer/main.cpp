// ZOLTSU: the sysop's installer, run on the terminal of the BBS machine.
#include <cstdio>

#include "common/failure.h"
#include "installer/installer.h"
#include "platform/console.h"

int main() {
    namespace console = vorlund::platform::console;
    console::attach_terminal();
    if (!console::has_terminal() || console::poll_fd() < 0) {
        std::fprintf(stderr, "ZOLTSU: run the installer on a terminal\n");
        return 1;
    }
    int exit_code = 0;
    try {
        vorlund::installer::installer_main();
    } catch (const vorlund::ProgramEnd& end) {
        exit_code = end.exit_code;
    } catch (const vorlund::ProgramFailure& failure) {
        vorlund::installer::clear_to_black();
        console::flush();
        console::restore_terminal();
        std::fprintf(stderr, "ZOLTSU: error %d: %s\n", failure.number(), failure.what());
        return 1;
    }
    console::flush();
    console::restore_terminal();
    return exit_code;
}
