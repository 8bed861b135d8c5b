// The closing tune's notes as the tone clock times them (ticks of
// 2048/1193180 s from its first tone), worked out by hand from the tune's
// notation; rests are the gaps. The renderer's test and the sound chain's
// recording are both held against it.
#pragma once

namespace tavrimon::testing {

struct TimedNote {
  long startTick;
  long soundingTicks;
  double hertz;
};

inline constexpr TimedNote kClosingTuneNotes[] = {
    {0, 115, 494.07},   {206, 64, 494.07},  {279, 64, 440.13},   {352, 64, 440.13},
    {500, 64, 370.09},  {648, 64, 370.09},  {796, 64, 370.09},   {869, 64, 330.06},
    {942, 64, 330.06},  {1015, 64, 330.06}, {1163, 115, 247.04}, {1369, 64, 247.04},
    {1442, 64, 220.02}, {1515, 64, 220.02}, {1663, 64, 247.04}};

}  // namespace tavrimon::testing
