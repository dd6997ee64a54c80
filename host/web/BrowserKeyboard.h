// BrowserKeyboard: the phone's on-screen keyboard in a browser page. While the game edits a name a
// real text field of the page is focused (so that a phone shows its keyboard), and what a
// keyboard types into it without the key events SDL reads (an IME's words, a phone's letters and
// deletions) comes to the game as SDL's own text and key events.
#pragma once

// Focuses the page's text field, or lets it go.
void ShowBrowserKeyboard(bool shown);

// Called by the page (app/web/page/quinbo-page.js).
extern "C" {
// Text the field took, as UTF-8.
void QuinboTypeText(const char* text);
// A key the field took: 0 is Backspace, 1 is Enter.
void QuinboPressKey(int key);
}
