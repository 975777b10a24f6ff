#pragma once
// What a visit carries from one program to the next: the resume marker
// _ZOLT.POS and the visit state _ZOLT.TMP.
#include <cstdint>
#include <string>

#include "records/player_record.h"

namespace vorlund {

struct ResumeMarker {
    float resume_flag = 0;
    std::string start_parameter;

    // Line 1 is the flag's numeric value; line 2 is read as one input field
    // (leading blanks skipped, cut at the first comma).
    static ResumeMarker read(const std::string& path);
    void write(const std::string& path) const;   // "1"-style line, then the parameter
};

struct VisitState {
    std::string start_parameter;
    std::string last_day;
    std::int32_t logoff_time = 0;
    float own_record_number = 0;
    float turn_in_progress = 0;
    float war_news_posted = 0;
    std::string graphics_mode;
    float propaganda_budget = 0;
    float mail_waiting = 0;
    float mailbox_read = 0;
    float news_shown = 0;

    bool is_own_nation(int nation) const;   // nation is the caller's own

    // Twelve lines of number text and texts; line 7 is the reserved 0.
    static VisitState read(const std::string& path);
    void write(const std::string& path) const;   // written whole, atomically
};

// Everything of a visit that the door layer and the game share: the data
// directory, the resume flag, the visit state and the two record buffers.
struct Visit {
    std::string data_path;
    float resume_flag = 0;
    VisitState state;
    PlayerRecord own_record;
    PlayerRecord other_record;
    float other_record_number = 0;

    std::string data_file(const std::string& name) const { return data_path + name; }
    bool has_nation() const;   // own_record_number is a nation number, 1 to 24
    // The own record holds the caller's nation as this program loaded it
    // (and has changed it since): only then may an end write it back.
    bool own_record_loaded() const { return own_record_is_loaded_ && has_nation(); }
    void load_own_record();
    void save_own_record();
    // From here on the visit holds no nation (own record number 0): no end
    // of the visit writes the own record back.
    void forget_nation();
    void load_other_record();
    void save_other_record();

private:
    bool own_record_is_loaded_ = false;
};

}  // namespace vorlund
