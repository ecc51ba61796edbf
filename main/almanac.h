// The state of one run of the almanac, created once by the program (or by a test) and passed to
// every command.
#pragma once

#include <cstdint>

#include "astrometry/place.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "console/settings.h"
#include "ephemeris/ephemeris.h"

namespace zenv87 {

// A command's own input variables, kept for the whole run and reloaded from the defaults each
// time the command is chosen from the menu. Only the fields a command asks for are used.
struct CommandInputs {
  double date = 0.0;      // as typed: Julian date or YYMMDD.HHMMSS
  double interval = 0.0;  // as typed: D.DD or D.HHMMSS
  std::int16_t lines = 0;
  double longitude = 0.0;  // degrees, east positive
  double latitude = 0.0;   // degrees, north positive
};

struct Almanac {
  explicit Almanac(Console& c) : console(c) {}
  Almanac(const Almanac&) = delete;
  Almanac& operator=(const Almanac&) = delete;

  Console& console;
  SharedSettings settings;
  Ephemeris ephemeris{settings.accuracy_mode};
  Catalog catalog;
  PlaceComputer places{ephemeris, catalog.store, settings.accuracy_mode};

  CommandInputs position;
  CommandInputs physical;
  CommandInputs sidereal;
  CommandInputs rise_set;
  CommandInputs navigation;
  CommandInputs daily;
};

}  // namespace zenv87
