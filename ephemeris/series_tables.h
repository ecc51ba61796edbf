// The tables an ephemeris reads: the span they cover and their twelve Chebyshev series, laid out
// as in ephemeris/ephemeris_tables.h. The program's own are those of ephemeris_tables.cpp; other
// sets with the same series, counts and sub-intervals over other 400-day spans are read the
// same way.
#pragma once

#include "ephemeris/ephemeris_tables.h"

namespace zenv87 {

struct EphemerisTables {
  EphemerisSpan span;
  const WholeSpanSeries<40>* sun;
  const WholeSpanSeries<200>* mercury;
  const WholeSpanSeries<40>* venus;
  const SegmentedSeries<50>* earth;
  const WholeSpanSeries<120>* earth_velocity;
  const WholeSpanSeries<24>* mars;
  const WholeSpanSeries<10>* jupiter;
  const WholeSpanSeries<6>* saturn;
  const WholeSpanSeries<6>* uranus;
  const WholeSpanSeries<6>* neptune;
  const WholeSpanSeries<6>* pluto;
  const SegmentedSeries<80>* moon;
};

// The tables of ephemeris_tables.cpp, with their span ephemeris_span.
extern const EphemerisTables built_in_ephemeris_tables;

}  // namespace zenv87
