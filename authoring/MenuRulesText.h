// MenuRulesText: the rules of the game as the menu's rules panel tells them, in plain words.
#pragma once

#include <string_view>

// Paragraphs are separated by an empty line; the panel's label wraps the lines.
std::string_view MenuRulesText();
