// What the attacks share at their target prompts: the refusals and the
// one reading of a typed nation number.
#include "attack/attack.h"
#include "common/numbers.h"
#include "game/screens.h"
#include "records/game_files.h"

namespace vorlund::attack {

void open_target_news(Attack& attack) {
    open_banner_screen(attack.program, " NEWS FROM " + attack.other.country.trimmed() + " ");
}

std::optional<int> take_target(Attack& attack, std::string_view answer, TargetRefusal refusal) {
    const std::optional<int> target = nation_number(numeric_value(answer));
    attack.door.print_text();
    if (!target) {
        refuse(attack.program, "ILLEGAL NATION!", 1);
        return std::nullopt;
    }
    attack.other = NationFile(attack.visit.data_path).read(*target);
    if (const auto message = refusal(attack, *target)) {
        refuse(attack.program, *message, 1);
        return std::nullopt;
    }
    return target;
}

}  // namespace vorlund::attack
