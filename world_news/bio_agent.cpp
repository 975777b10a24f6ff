// The course of a bio-agent infection in the infected ruler's own turns, the
// ruler's death by it, and the re-use of a spent agent.
#include "common/numbers.h"
#include "game/screens.h"
#include "records/game_files.h"
#include "world_news/world_news.h"

namespace vorlund::world_news {

namespace {

constexpr double death_pause_seconds = 3;
constexpr double count_down_pause_seconds = 2;
constexpr double spent_agent_pause_seconds = 2;

[[noreturn]] void die_of_bio_agent(WorldNews& phase) {
    Door& door = phase.door;
    Visit& visit = phase.visit;
    door.print_red("The BIO-AGENT has wiped out your country and you have died!");
    door.print_text();
    append_news_line(visit.data_path, phase.own.country.trimmed() + " was wiped out by Bio-Warfare!");
    // The nation is vacant before the pause, so that a caller who hangs up on
    // the news of his death leaves a vacant nation, not one without people.
    // Its next ruler must not read this ruler's mail. With the ruler gone no
    // turn is in progress: a hang-up has nothing left to forfeit.
    phase.own.make_blank();
    visit.save_own_record();
    door.remove_mailbox_file(visit.state.own_record_number);
    visit.state.turn_in_progress = 0;
    door.pause(death_pause_seconds);
    door.abort_to_dos();
}

[[noreturn]] void infect_with_reused_agent(WorldNews& phase, float infect_target) {
    Visit& visit = phase.visit;
    visit.other_record_number = infect_target;
    visit.load_other_record();
    phase.own.bio_agent_turns = 0;
    PlayerRecord& target = visit.other_record;
    if (!is_ruled(target)) {
        phase.door.pause(spent_agent_pause_seconds);
        riot_check_and_chain_to_hub(phase);
    }
    // A nation already infected keeps its own count.
    if (target.bio_agent_turns < 1) target.bio_agent_turns = 1;
    append_news_line(visit.data_path,
                     phase.own.country.trimmed() + " has re-used a Bio-Agent against " + target.country.trimmed());
    visit.save_other_record();
    riot_check_and_chain_to_hub(phase);
}

[[noreturn]] void offer_bio_agent_reuse(WorldNews& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    --own.bio_agent_turns;
    door.pause(count_down_pause_seconds);
    if (own.bio_agent_turns >= 1) riot_check_and_chain_to_hub(phase);

    open_banner_screen(phase.program, " NEWS FLASH!!! " + door.bell_text, Colour::BrightGreen);
    door.print_bright_green("Scientists have found a way to re-use the Bio-Agent!");
    door.print_text_blank();
    door.print_bright_red("It is time to infect your Enemies!");
    door.print_text_blank();
    list_opponents_rows(phase.program);
    door.print_text();
    door.print_bright_white("Select Nation to Infect: ");
    const float infect_target = numeric_value(door.read_input(InputMode::Line));
    if (infect_target < 1 || infect_target > country_count) {
        own.bio_agent_turns = 0;
        riot_check_and_chain_to_hub(phase);
    }
    infect_with_reused_agent(phase, infect_target);
}

}  // namespace

void bio_agent_progress(WorldNews& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    if (own.bio_agent_turns <= 0) riot_check_and_chain_to_hub(phase);
    own.state_of_the_nation = to_counter(own.state_of_the_nation - 1);
    own.population = to_counter(own.population - 1);
    door.print_text();
    door.print_bright_red("1 Million people die from the terrible Bio-Agent!");
    door.print_text();
    if (own.population < 1) die_of_bio_agent(phase);
    offer_bio_agent_reuse(phase);
}

}  // namespace vorlund::world_news
