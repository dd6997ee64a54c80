// The browser's User Timing marks, which the page's tools and Chromium's traces both read.
#include "host/web/PageMark.h"

#include <emscripten.h>

// EM_ASM names its arguments $0, $1... in the JavaScript it carries.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

void PageMark(const char* name) {
    EM_ASM({ performance.mark('quinbo:' + UTF8ToString($0)); }, name);
}
