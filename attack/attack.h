#pragma once
// The attack phase: the third program of a turn. The ruler carries out at
// most one attack (a nuclear strike, sabotage, propaganda or a thief raid)
// and the turn goes on to the world news.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/program.h"

namespace vorlund::attack {

// The phase's own state, beside the visit's.
struct Attack {
    explicit Attack(Program& program)
        : program(program),
          door(program.door),
          visit(program.visit),
          state(program.visit.state),
          own(program.visit.own_record),
          other(program.visit.other_record) {}

    Program& program;
    Door& door;
    Visit& visit;
    VisitState& state;
    PlayerRecord& own;
    PlayerRecord& other;
};

// The program's own part: the help text, the own record, the attack menu.
[[noreturn]] void attack_phase_main(Program& program);

// The phase's only hand-over: to the world news.
[[noreturn]] void chain_to_world_news(Attack& attack);

// Each returns when the caller is to see the attack menu again.
void deploy_thieves(Attack& attack);
void plan_strike(Attack& attack);
void sabotage_enemy(Attack& attack);
void circulate_propaganda(Attack& attack);

// --- the outcome of an attack ----------------------------------------------

// The uniform draws an attack takes, one call each, in the order drawn.
using Draws = std::function<float()>;

// The program's own random numbers as draws.
Draws program_draws(Attack& attack);

// An attack worked out on copies of the two records, before anything of it
// is written or shown: a half-worked attack never reaches the own record,
// which every end of a visit saves.
struct Aftermath {
    Aftermath(const PlayerRecord& own, const PlayerRecord& target, int target_number)
        : own(own), target(target), target_number(target_number) {}

    PlayerRecord own;
    PlayerRecord target;
    int target_number;
    bool removes_mailbox = false;
    std::vector<std::string> news;
};

// Makes the attack stand, before the caller is shown any of it: both nations
// in one replacement of the nation file, the target's mailbox removed when
// the attack removes it, the news lines appended; then the records in memory
// become the ones written.
void commit(Attack& attack, const Aftermath& aftermath);

// --- rules ------------------------------------------------------------------

// Nothing to attack with: no missiles, scuds, spies or thieves and less than
// 1 of propaganda budget (smart bombs and viper warheads do not count).
bool skips_attack_phase(const PlayerRecord& own, float propaganda_budget);

// A typed nation number: the range test on the number as typed, then the
// one rounded number that addresses the record, the day flags and the
// mailbox. Nothing when the number lies outside 1 to 24.
std::optional<int> nation_number(float typed);

// What a target's record says before it is attacked.
enum class TargetState { Ruled, Own, Radioactive, Vacant };
TargetState judge_target(const PlayerRecord& own, const PlayerRecord& target);

// A day flag (war or propaganda) of nation `nation`, 1 to 24.
bool day_flag_set(std::string_view flags, int nation);

// A status value in a five-character field: its number text, cut or padded.
std::string status_field(float value);

// The millions a blow wants to kill, held between 0 and the people there are.
std::int16_t deaths_among(double wanted, std::int16_t population);

// A destroyed nation's arsenal and kills pass to the victor, who gains one
// kill more; the nation becomes radioactive.
void take_over(PlayerRecord& victor, PlayerRecord& destroyed);

// The head of an attack's report: news from the nation in other_record.
void open_target_news(Attack& attack);

// An action's own refusal of the target in other_record, or nothing.
using TargetRefusal = std::optional<std::string> (*)(const Attack& attack, int target);

// The answer at the target prompt of a strike, sabotage or propaganda: the
// range test, then the target's record read into other_record (its number
// kept for the write back), the refusal of the own nation (own_refusal) and
// of a radioactive one, then the action's own refusals. Nothing when the
// target was refused (the refusal is shown); otherwise the one rounded
// nation number.
std::optional<int> take_target(Attack& attack, std::string_view answer, std::string_view own_refusal,
                               TargetRefusal refusal);

}  // namespace vorlund::attack
