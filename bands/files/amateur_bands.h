// The amateur bands by their names in metres or centimetres, with the widest
// edges any ITU region gives them, for naming the bands of plan files whose
// entries carry no band.
#pragma once

#include <span>
#include <string_view>

#include "bands/plan_model.h"

namespace tavrimon::plans {

struct AmateurBand {
  std::string_view name;  // "20 m"
  Hertz lowerHz;
  Hertz upperHz;
};

std::span<const AmateurBand> amateurBands();

// The amateur band [lowerHz, upperHz) lies within, or none.
const AmateurBand* amateurBandHolding(Hertz lowerHz, Hertz upperHz);

// Whether `text` is a band name's unit: "m" (lower case: "M" is MHz) or "cm".
bool isBandLengthUnit(std::string_view text);
// The band `text` names as operators write it: "20m", "20 m", "70cm", "70 CM",
// "1.25m"; or none.
const AmateurBand* amateurBandNamed(std::string_view text);

}  // namespace tavrimon::plans
