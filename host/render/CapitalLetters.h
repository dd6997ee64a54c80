// CapitalLetters: the capital of a small letter, for the small capitals of labels, in the scripts
// with case that names are typed in (Latin, Greek, Cyrillic, Armenian).
#pragma once

// The letter itself for a capital, a letter without a one-letter capital (ß) and anything
// outside those scripts: a script without case draws as it is.
char32_t CapitalOf(char32_t letter);
