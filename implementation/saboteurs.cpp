// Deploy Saboteurs: one of the nation's sabotaged missiles disarmed.
#include "game/screens.h"
#include "implementation/implementation.h"

namespace vorlund::implementation {

ActionEnd deploy_saboteurs(Implementation& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    open_separated_phase_screen(phase.program, "Deploy Saboteur", " SABOTEUR DEPLOYMENT ");
    if (own.saboteurs < 1) {
        refuse(phase.program, "You have NO Saboteurs", 1);
        return ActionEnd::NotCounted;
    }
    // Looking costs the action even when there is nothing to disarm.
    if (own.sabotaged_missiles < 1) {
        door.print_bright_green("All Clear...None of your Missiles were Sabotaged!");
        door.pause(2);
        return ActionEnd::Counted;
    }
    --own.sabotaged_missiles;
    door.print_red("Disarming Sabotaged Missile...");
    door.pause(1);
    door.print_bright_white("Done!");
    door.pause(2);
    --own.saboteurs;
    return ActionEnd::Counted;
}

}  // namespace vorlund::implementation
