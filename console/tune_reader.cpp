#include "tune_reader.h"

#include "illegal_function_call.h"

namespace tavrimon {

// Placeholder until the reader is written.
void readTune(std::string_view tune, TuneSettings&, ToneEntryQueue&) {
  if (!tune.empty()) throw IllegalFunctionCall();
}

}  // namespace tavrimon
