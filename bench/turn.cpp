// The turn and the programs alone: the chain of a whole turn, its floor, and
// each game program run alone up to its hand-over.
#include <filesystem>

#include "bench/measures.h"
#include "bench/probe.h"
#include "bench/visits.h"

namespace vorlund::bench {

namespace fs = std::filesystem;
namespace hub_test = harness::hub_test;

namespace {

const std::string node_config = "_ZOLT1.CFG";

// One program's part of a visit: the steps it plays, and the program it
// hands over to (none: the visit ends).
struct Part {
    std::string program;
    std::string label;
    std::string next;
    std::vector<Step> steps;
};

// The money the budget has to give: the treasury and the tax income.
int money_after_taxes(const PlayerRecord& own) { return own.money + own.tax_level * own.population / 8; }

// Only prompts that come whatever the draws. All the money goes to the
// people, so that nothing is left for defence or propaganda: the attack
// phase is skipped, as for a ruler without weapons and spies.
std::vector<Part> turn_parts() {
    const int money = money_after_taxes(game_of_the_caller().nation(own_nation));
    return {
        {"ZOLT-P.OVL",
         "hub, title to (P)roceed",
         "ZOLT-1.OVL",
         {{"Version v7.00", "\r"}, {"Access Confirmed", ""}, {")elp", "P"}}},
        {"ZOLT-1.OVL",
         "budget",
         "ZOLT-2.OVL",
         {{"Enter NEW Rate (1-4) or (0=Done): ", "0"}, {"Allot How Much (?=Help): ", std::to_string(money) + "\r"}}},
        {"ZOLT-2.OVL", "implementation", "ZOLT-3.OVL", {{"Implement Which # (0=None, ?=Help): ", "0"}}},
        {"ZOLT-3.OVL", "attack, skipped", "ZOLT-4.OVL", {}},
        {"ZOLT-4.OVL", "world news", "ZOLT-P.OVL", {{"WORLD NEWS", ""}}},
        {"ZOLT-P.OVL", "hub, menu to (Q)uit", "", {{")elp", "Q"}}},
    };
}

const Part launcher_part{"ZOLT.EXE", "launcher", "ZOLT-P.OVL", {}};
// With a propaganda budget the attack menu is shown; None ends the phase.
const Part armed_attack_part{
    "ZOLT-3.OVL", "attack, its menu to None", "ZOLT-4.OVL", {{"Choose Yer Poison (0=None, ?=Help): ", "0"}}};
const Part mail_part{"ZOLT-M.OVL", "mail, its menu to Quit", "ZOLT-P.OVL", {{"Enter Selection [Q=Quit]: ", "Q"}}};

// The part's program alone: the probe stands in for the next program and
// notes what the process used up to the hand-over.
Usage alone(const harness::GameDir& dir, const harness::SessionOptions& options, const Part& part) {
    if (part.next.empty()) {
        harness::Session session(dir, options);
        Caller(session).plays(part.steps);
        return usage_at_end(session, dir, part.label);
    }
    fs::copy_file(harness::bin_program("usage_probe"), dir.file(part.next), fs::copy_options::overwrite_existing);
    harness::Session session(dir, options);
    Caller(session).plays(part.steps);
    // Not wait_for_exit(): the probe may end a visit in which no program
    // opened the caller's line, and that would wait for the line to close.
    if (!session.wait_until([&] { return !session.running(); })) missed(part.label + ": its hand-over");
    dir.remove(usage_note);
    const Usage usage = take_note(dir, handover_note);
    fs::copy_file(harness::built_game_dir() / part.next, dir.file(part.next), fs::copy_options::overwrite_existing);
    return usage;
}

// Each program of the turn alone, on the files the one before it left.
void turn_alone(const harness::GameDir& dir, std::vector<Usage>& figures) {
    clear_visit(dir);
    game_of_the_caller().write(dir);
    const std::vector<Part> parts = turn_parts();
    figures.push_back(alone(dir, fresh_visit(dir), parts.front()));
    for (std::size_t index = 1; index < parts.size(); ++index) {
        harness::SessionOptions options;
        options.program = parts[index].program;
        options.arguments = {"1", node_config};
        options.line = harness::Line::com1;
        figures.push_back(alone(dir, under_probe(options), parts[index]));
    }
}

Usage handed_over_alone(const harness::GameDir& dir, const Part& part, const hub_test::HandedState& state) {
    clear_visit(dir);
    game_of_the_caller().write(dir);
    return alone(dir, handed_over_visit(dir, part.program, state), part);
}

}  // namespace

Usage whole_turn(const harness::GameDir& dir, const std::function<void()>& between) {
    clear_visit(dir);
    game_of_the_caller().write(dir);
    harness::Session session(dir, fresh_visit(dir));
    Caller caller(session);
    for (const Part& part : turn_parts()) caller.plays(part.steps, between);
    return usage_at_end(session, dir, "the whole turn");
}

const std::vector<ProgramPart>& programs_alone() {
    static const std::vector<ProgramPart> parts = [] {
        std::vector<ProgramPart> list{{launcher_part.program, launcher_part.label}};
        for (const Part& part : turn_parts()) list.push_back({part.program, part.label});
        for (const Part* part : {&armed_attack_part, &mail_part}) list.push_back({part->program, part->label});
        return list;
    }();
    return parts;
}

std::vector<Usage> measure_programs_alone(const harness::GameDir& dir) {
    clear_visit(dir);
    game_of_the_caller().write(dir);
    std::vector<Usage> figures{alone(dir, launcher_visit(dir), launcher_part)};
    turn_alone(dir, figures);
    hub_test::HandedState armed = state_of_the_visit();
    armed.propaganda_budget = 10;
    figures.push_back(handed_over_alone(dir, armed_attack_part, armed));
    hub_test::HandedState between_turns = state_of_the_visit();
    between_turns.turn_in_progress = 0;
    between_turns.war_news_posted = 0;
    figures.push_back(handed_over_alone(dir, mail_part, between_turns));
    return figures;
}

}  // namespace vorlund::bench
