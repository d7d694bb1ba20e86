#pragma once
// The words that the shell's completion (completion/kt63soft.bash) offers,
// asked of the program itself, so that a new option, command or chip type
// reaches it with no list of its own.
#include <span>
#include <string>
#include <string_view>

// The hidden option that asks, as the first argument: the words of the line
// after the program's name follow it, up to the one being completed.
inline constexpr std::string_view completionoption = "--completion-helper";

// What can complete the last of words, one on each line: the words that begin as it
// does (or as its value after "="), "@files" where a file's name can, and
// "@ports" where the system's /dev/parportN can, which the shell lists.
std::string completionwords(std::span<const std::string_view> words);
