// Frequencies as people type them: the reader lives with the plans, whose
// files write frequencies the same way; the answers include it from here.
#pragma once

#include "bands/frequency_text.h"
