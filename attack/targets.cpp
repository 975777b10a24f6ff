// What the attacks share at their target prompts: the refusals and the
// one reading of a typed nation number.
#include "attack/attack.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::attack {

namespace {

// No attack goes to the own nation or to a radioactive one.
std::optional<std::string> refusal_of_any_attack(const Attack& attack, std::string_view own_refusal) {
    switch (judge_target(attack.own, attack.other)) {
        case TargetState::Own:
            return std::string(own_refusal);
        case TargetState::Radioactive:
            return attack.other.country.trimmed() + " IS RADIOACTIVE!";
        case TargetState::Vacant:
        case TargetState::Ruled:
            break;
    }
    return std::nullopt;
}

}  // namespace

void open_target_news(Attack& attack) {
    open_banner_screen(attack.program, " NEWS FROM " + attack.other.country.trimmed() + " ");
}

std::optional<int> take_target(Attack& attack, std::string_view answer, std::string_view own_refusal,
                               TargetRefusal refusal) {
    const std::optional<int> target = nation_number(numeric_value(answer));
    attack.door.print_text();
    if (!target) {
        refuse(attack.program, "ILLEGAL NATION!", 1);
        return std::nullopt;
    }
    attack.visit.other_record_number = static_cast<float>(*target);
    attack.visit.load_other_record();
    std::optional<std::string> message = refusal_of_any_attack(attack, own_refusal);
    if (!message) message = refusal(attack, *target);
    if (message) {
        refuse(attack.program, *message, 1);
        return std::nullopt;
    }
    return target;
}

}  // namespace vorlund::attack
