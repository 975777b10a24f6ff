// The Intelligence reader and its floor, paged through long world news.
#include <cstdio>

#include "bench/measures.h"
#include "bench/probe.h"
#include "bench/visits.h"

namespace vorlund::bench {

namespace {

const std::string choice_prompt = "] for ";
const std::string more_prompt = "]top, [";
const std::string closing_prompt = "] to continue ";
// As many news lines a page as the reader's pages hold of generated_news.
constexpr int floor_lines_a_page = 21;

// World news as a long game writes it: a date line, then the day's headline
// and events.
std::vector<std::string> generated_news(int line_count) {
    const std::vector<std::string> events = {
        "3 Million people defect from Greece to Canada",
        "World Leaders call a Peace Summit - Canada loses a turn!",
        "Stock Market soars - Iran earns 20 Million! ",
        "England loses a Missile during Nuclear Protest!",
        "10 Million people defect to Japan!",
    };
    constexpr int lines_a_day = 20;
    std::vector<std::string> news;
    for (int line = 0; line < line_count; ++line) {
        const int day = line / lines_a_day;
        if (line % lines_a_day == 0) {
            char date[16];
            std::snprintf(date, sizeof date, "\n%02d-%02d-2026", day / 28 % 12 + 1, day % 28 + 1);
            news.emplace_back(date);
        } else if (line % lines_a_day == 1) {
            news.emplace_back("\n> Canada's President, GENERAL X, is ready for WAR!");
        } else {
            news.push_back(events[static_cast<std::size_t>(line) % events.size()]);
        }
    }
    return news;
}

harness::hub_test::Game game_with_news(int news_lines) {
    harness::hub_test::Game game = game_of_the_caller();
    game.news = generated_news(news_lines);
    return game;
}

// One program paging: from the choice to read all the news (its prompt
// shown) to the closing prompt, Enter at each, what it used over the
// reading alone.
class Pager {
public:
    explicit Pager(harness::Session& session) : session_(session), caller_(session) {}

    // Once the program waits at the choice.
    void start() {
        process_ = probed_process(session_);
        cpu_before_ = settled_cpu_milliseconds(process_);
        peak_before_ = current_peak_kib(process_);
        reading_.pages = 1;
        caller_.types("\r");
    }
    // The next page, or the end of the reading: false once it is read.
    bool next() {
        if (done_) return false;
        if (caller_.sees_first({more_prompt, closing_prompt}) == 0) {
            ++reading_.pages;
            caller_.types("\r");
            return true;
        }
        reading_.cpu_milliseconds = settled_cpu_milliseconds(process_) - cpu_before_;
        reading_.added_kib = current_peak_kib(process_) - peak_before_;
        caller_.types("\r");
        done_ = true;
        return false;
    }
    Caller& caller() { return caller_; }
    Reading& reading() { return reading_; }

private:
    harness::Session& session_;
    Caller caller_;
    pid_t process_ = 0;
    double cpu_before_ = 0;
    long peak_before_ = 0;
    Reading reading_;
    bool done_ = false;
};

// The hub between two turns of the caller, at its main menu.
harness::SessionOptions hub_at_its_menu(const harness::GameDir& dir) {
    harness::hub_test::HandedState state = state_of_the_visit();
    state.turn_in_progress = 0;
    return handed_over_visit(dir, "ZOLT-P.OVL", state);
}

harness::SessionOptions floor_options(const harness::GameDir& dir) {
    harness::SessionOptions options;
    options.program = harness::bin_program("reading_floor").string();
    options.arguments = {dir.file("_ZOLT.NWS"), "COM1", std::to_string(floor_lines_a_page)};
    options.line = harness::Line::com1;
    return under_probe(options);
}

}  // namespace

Readings readings(const Directories& dirs, int news_lines) {
    const harness::GameDir& news_dir = dirs.game;
    const harness::GameDir& floor_dir = dirs.floors;
    for (const harness::GameDir* dir : {&news_dir, &floor_dir}) {
        clear_visit(*dir);
        game_with_news(news_lines).write(*dir);
    }
    harness::Session news_session(news_dir, hub_at_its_menu(news_dir));
    harness::Session floor_session(floor_dir, floor_options(floor_dir));
    Pager news(news_session);
    Pager floor(floor_session);
    news.caller().plays({{")elp", "I"}, {choice_prompt, ""}});
    floor.caller().sees(choice_prompt);
    floor.start();
    news.start();
    // Page for page in turn: one waits while the other works.
    for (bool paging = true; paging;) {
        const bool floor_pages = floor.next();
        const bool news_pages = news.next();
        paging = floor_pages || news_pages;
    }
    news.caller().plays({{")elp", "Q"}});
    Readings both{news.reading(), floor.reading()};
    both.news.peak_kib = usage_at_end(news_session, news_dir, "the reading of the news").peak_kib;
    both.floor.peak_kib = usage_at_end(floor_session, floor_dir, "the floor's reading").peak_kib;
    return both;
}

}  // namespace vorlund::bench
