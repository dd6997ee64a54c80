// The layers of one turn four lanes wide, for the table on processors with AVX2. The
// build compiles this file with those instructions only where it defines QUINBO_WIDE_TURNS;
// StrategyTable asks the processor before it uses these lanes.
#if defined(QUINBO_WIDE_TURNS)
#include "rules/TurnLayersSteps.h"

template class TurnLayers<4>;
#endif
