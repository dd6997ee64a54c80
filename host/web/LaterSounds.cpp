// The page's word on the match's sounds package (app/web/page/quinbo-page.js sets it).
#include "host/web/LaterSounds.h"

#include <emscripten.h>

bool LaterSoundsPending() {
    return EM_ASM_INT({ return Module.quinboSoundsPending ? 1 : 0; }) != 0;
}
