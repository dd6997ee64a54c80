// The layers of one turn for the lane widths every machine runs: one lane for a position asked
// about, two (the SSE2 registers of any x86-64) for the table.
#include "rules/TurnLayersSteps.h"

template class TurnLayers<1>;
template class TurnLayers<2>;
