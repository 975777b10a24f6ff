// What the answers become in the node's files.
#include <cmath>

#include "common/numbers.h"
#include "common/text.h"
#include "installer/installer.h"

namespace vorlund::installer {
namespace {

constexpr std::string_view drop_file_name = "DOOR.SYS";

}  // namespace

bool is_absolute_path(std::string_view typed) { return typed.starts_with('/'); }

// The root stays "/": the script must still have a directory to go to.
std::string game_path_of(std::string_view typed) {
    const std::size_t last = typed.find_last_not_of('/');
    if (last == std::string_view::npos) return std::string(typed.substr(0, 1));
    return std::string(typed.substr(0, last + 1));
}

std::string game_directory_of(std::string_view game_path) {
    std::string directory(game_path);
    if (!directory.ends_with('/')) directory += '/';
    return directory;
}

std::string Answers::game_directory() const { return game_directory_of(game_path); }

// A BBS on Linux may name its drop file in small letters: a path that ends
// with the file's name in any case is the file itself, kept as typed.
std::string door_sys_path_of(std::string_view typed) {
    std::string path(typed);
    if (upper_case(path).ends_with(drop_file_name)) return path;
    if (!path.ends_with('/')) path += '/';
    return path + std::string(drop_file_name);
}

std::string without_commas(std::string_view typed) {
    std::string text;
    for (const char c : typed) {
        if (c != ',') text += c;
    }
    return text;
}

int host_bbs_code_of(std::string_view typed) {
    const float value = numeric_value(typed);
    const bool whole = std::trunc(value) == value;
    if (!whole || value < lowest_host_bbs_code || value > highest_host_bbs_code) return 0;
    return static_cast<int>(value);
}

std::string host_type_name(int host_bbs_code) {
    switch (host_bbs_code) {
    case 1:
        return "Wildcat!";
    case 2:
        return "VBBS";
    default:
        return "Other";
    }
}

std::string locked_rate_for_max_speed(std::string_view speed) {
    return numeric_value(speed) < lowest_locked_speed ? "NO" : "19200";
}

std::string locked_rate_of(std::string_view answer) {
    return numeric_value(answer) < lowest_locked_speed ? "NO" : std::string(answer);
}

std::string node_config_name(int node_number) { return "_ZOLT" + std::to_string(node_number) + ".CFG"; }

std::string script_name(int node_number) { return "SAMPLE" + std::to_string(node_number) + ".SH"; }

// In single quotes nothing is special but the single quote itself, which
// closes the quotes, is given escaped, and opens them again.
std::string shell_quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// A game directory that has moved must not start whatever the BBS's own
// directory holds under the launcher's name.
std::vector<std::string> script_lines(const Answers& answers) {
    const std::string moved = "Vorlund: cannot change to the game directory " + answers.game_path +
                              "; run ZOLTSU again where it is now";
    return {"#!/bin/sh",
            "cd " + shell_quoted(answers.game_path) + " || {",
            "    printf '%s\\n' " + shell_quoted(moved) + " >&2",
            "    exit 1",
            "}",
            "exec ./ZOLT.EXE " + node_config_name(answers.node_number)};
}

bool is_plain_ascii(std::string_view typed) {
    for (const char c : typed) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code > 126) return false;
    }
    return true;
}

std::string field_view(std::string_view text, std::size_t room) {
    if (text.size() <= room) return std::string(text);
    if (room == 0) return {};
    return "<" + std::string(text.substr(text.size() - (room - 1)));
}

NodeConfigRecord node_config_record(const Answers& answers) {
    NodeConfigRecord record;
    record.bbs_name = answers.bbs_name;
    record.sysop_first_name = answers.sysop_first_name;
    record.sysop_last_name = answers.sysop_last_name;
    record.drop_file_path = answers.door_sys_path;
    record.locked_dte_rate = answers.locked_dte_rate;
    record.host_bbs_code = static_cast<std::int16_t>(answers.host_bbs_code);
    return record;
}

}  // namespace vorlund::installer
