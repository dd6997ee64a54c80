// The help and version texts; QUINBO_VERSION comes from the project version in CMake.
#include "app/loop/Usage.h"

#include "platform/PreferenceKeys.h"

// Builds the two texts as strings and leaves the printing to the caller. The help text is put
// together in order: a fixed option summary, one line for each preference in the table, the
// meaning of the seat values, and the exit statuses. Only the preference lines are generated, so
// the rest has to be edited by hand when an option, a scene index, a script command or a limit
// changes.
std::string UsageText() {
    // Adjacent literals join into one string, so each line needs its own line end. Descriptions
    // start after 21 characters: --help takes 2 blanks, 6 characters and 13 blanks. An option too
    // long for that, such as --first-frame-stamp FILE, puts its description on the next line.
    std::string text =
        "Usage: quinbo [options]\n"
        "Plays Quinbo, a 3D dice game for one to four players passing one device.\n"
        "\n"
        "Options:\n"
        "  --help             print this text and exit\n"
        "  --version          print the version and exit\n"
        "  --headless         run without a display: offscreen video, no audio device,\n"
        "                     and every frame advances 1/60 s\n"
        "  --frames N         run N frames, then quit\n"
        "  --seed N           seed of the random generator, 0 to 18446744073709551615\n"
        "                     (default: a fresh seed each run)\n"
        "  --prefs PATH       the store file (default: prefs.sqlite in the user's\n"
        "                     preference folder)\n"
        "  --set KEY=VALUE    write a stored preference before the first scene; repeatable\n"
        "  --scene N          start at the scene with build index N: 0 splash (default),\n"
        "                     1 menu, 2 game, 3 win\n"
        "  --script FILE      run the commands of FILE between frames, from the end of\n"
        "                     the first frame on, one a line:\n"
        "                     frames N, wait SECONDS, tap NAME [K], press NAME,\n"
        "                     switch NAME on|off, type NAME TEXT, click X Y,\n"
        "                     click-object NAME [K] (a click where the window shows\n"
        "                     the object), scroll NAME DY (the scroll view NAME by DY\n"
        "                     screen units, positive further down), key NAME (Enter,\n"
        "                     Tab, Escape, AC_BACK or Backspace, pressed through the\n"
        "                     window's events), screenshot FILE, dump FILE, echo TEXT\n"
        "                     (a line on standard output, once the commands before it\n"
        "                     have run), quit; \"#\" starts a comment; the run ends\n"
        "                     after the last command; FILE is a regular file of at\n"
        "                     most 1048576 bytes (1 MiB)\n"
        "  --screenshot FILE  write the last frame as a PNG at exit\n"
        "  --first-frame-stamp FILE\n"
        "                     write the wall-clock time of the first frame presented\n"
        "                     (nanoseconds since the epoch), for start-up measurements\n"
        "  --window WxH       the window's size (default: 540x960)\n"
        "  --dump-state FILE  write the store, the score records, the match, the menu or\n"
        "                     the win scene, and the host's events as JSON at exit\n"
        "  --autoplay         a built-in player plays best play's moves through taps and\n"
        "                     presses: from the splash or the menu it starts a match,\n"
        "                     plays it and ends back at the menu; from the game scene it\n"
        "                     ends with the match\n"
        "  --fps              show the frame time and rate in the top-left corner of\n"
        "                     every scene\n"
        "  --expected-score   print best play's expected final total of a solitaire game\n"
        "                     from an empty record (ten decimals) and the table's time\n"
        "  --advise JSON      print, as JSON, every choice of a position with its expected\n"
        "                     final total, best first; the position is {\"record\": {KEY:\n"
        "                     TEXT, ...}, \"faces\": [five faces], \"throwsLeft\": 0 to 2}\n"
        "  --write-best-play-table FILE\n"
        "                     compute best play's table and write it to FILE as the\n"
        "                     game's cache of it (best-play.table) is written\n"
        "\n"
        "Keys for --set (an integer key takes a whole 32-bit number, a text key any text):\n";
    // A preference added to the table shows up here without a change to the text. The lines keep
    // the table's order and must come right after the heading that ends the literal above.
    for (const Preference& preference : AllPreferences) {
        // The key is made a std::string so that + can join it to the literals, and the parentheses
        // keep ?: from taking the whole sum as its condition. A key K of integer kind gives "  K
        // (integer)"; any other kind is shown as text.
        text += "  " + std::string(preference.key) +
                (preference.kind == PreferenceKind::Integer ? " (integer)\n" : " (text)\n");
    }
    text +=
        "The seats: PlayerOneKind to PlayerFourKind hold 0 for a person, 1 for the computer;\n"
        "PlayerOneLevel to PlayerFourLevel the computer's level there: 0 Easy, 1 Good,\n"
        "2 Expert (for example --set PlayerTwoKind=1 --set PlayerTwoLevel=2).\n";
    // The leading line end sets the exit statuses off with a blank line.
    text +=
        "\nExit status: 0 when done, 1 when the game cannot start or a command cannot be carried\n"
        "out, 2 for a bad command line or script.\n";
    return text;
}

std::string VersionText() {
    // The macro has to be a string literal, since it is joined to its neighbour at compile time:
    // "1.2" would give "quinbo 1.2". No line end is added, unlike in the help text.
    return "quinbo " QUINBO_VERSION;
}
