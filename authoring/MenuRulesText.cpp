// The values are the ones the match scores: if a rule of the match changes, this text changes
// with it.
#include "authoring/MenuRulesText.h"

// Supplies the whole text of the rules card as one string literal, which lives as long as the
// program, so the returned view stays valid; the rules panel copies it into a string for a label
// that wraps it to the card's width.
std::string_view MenuRulesText() {
    // Adjacent pieces are joined with nothing between them, so a piece that stops mid-sentence
    // needs its trailing space or two words run together. Only \n forces a new line, and one on
    // its own leaves a blank line between paragraphs. The bonus mark of 63 equals three of each
    // face, 3 x (1+2+3+4+5+6), and a second Quinbo takes a box of 50 to 150.
    return "One to four players take turns with five dice for thirteen rounds; the highest total "
           "wins.\n"
           "\n"
           "On your turn, throw up to three times. Between throws, tap a die to keep it on a "
           "stand, and tap it again to put it back in play. Then tap a free box on the wall and "
           "bank its score. Each box is used once, so a box that scores nothing may have to take "
           "a 0.\n"
           "\n"
           "Ones, Twos, Threes, Fours, Fives, Sixes: the sum of the dice showing that face.\n"
           "Bonus: 35 when these six boxes reach 63 points.\n"
           "Three of a kind: three alike; the sum of all five dice.\n"
           "Four of a kind: four alike; the sum of all five dice.\n"
           "Full house: three alike and a pair: 25.\n"
           "Small straight: four faces in a row: 30.\n"
           "Large straight: five faces in a row: 40.\n"
           "Chance: any throw; the sum of all five dice.\n"
           "Quinbo: five alike: 50.\n"
           "\n"
           "Every further Quinbo adds 100 to your Quinbo box, unless that box holds a 0. Bank the "
           "throw in the box of its face for the sum of the dice; once that box holds points, a "
           "lower box scores in full instead: full house 25, straights 30 and 40, the others the "
           "sum of the dice.";
}
