// Whether the sounds that only a match needs are still on their way into the browser's files: the
// page fetches their package after the first frame, so that the menu comes sooner.
#pragma once

// True until the page has put them in (or given up on them).
bool LaterSoundsPending();
