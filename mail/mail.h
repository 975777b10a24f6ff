#pragma once
// The door mail program: a mailbox per nation, reading with reply, sending
// with a line editor, scanning.
#include <string>

#include "game/program.h"
#include "mail/mail_message.h"

namespace vorlund::mail {

struct Mail {
    explicit Mail(Program& program)
        : program(program), door(program.door), visit(program.visit), state(program.visit.state) {}

    Program& program;
    Door& door;
    Visit& visit;
    VisitState& state;

    // The mailbox in use: the caller's own while reading and scanning, the
    // recipient's while a message is written.
    std::string mailbox_suffix;
    MailMessage message;      // the one being read or composed
    float message_number = 0; // messages shown so far while reading
    bool editor_header = false;

    std::string own_alias() const { return visit.own_record.alias.trimmed(); }
    std::string mailbox_path() const { return visit.data_file("_ZOLTMSG." + mailbox_suffix); }
};

// The program's own part: the mail menu until the caller leaves.
[[noreturn]] void mail_main(Program& program);

// A new page: the status bar naming the area, the title and the rule.
void start_titled_page(Door& door, const std::string& area_name, const std::string& title);

void send_mail(Mail& mail);
// The editor and the append to the mailbox of mailbox_suffix; the caller
// has set the message's To, From and Subject.
void compose_mail(Mail& mail);
void show_message_header(Mail& mail);

void read_mail(Mail& mail);
void scan_mail(Mail& mail);

}  // namespace vorlund::mail
