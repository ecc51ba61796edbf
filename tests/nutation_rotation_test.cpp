#include "astrometry/nutation_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/astronomical_constants.h"
#include "tests/vector_angles.h"

namespace zenv87 {
namespace {

// Seen from the true equator and equinox, the mean equinox lies at right ascension Δψ cos ε
// (the equation of the equinoxes) and the mean pole √((Δψ sin ε)² + Δε²) from the true pole.
// Nutation at 2446895.5: Δψ −3.788″, Δε +9.442″ (full series); −3.865″, +9.472″ (4 terms).
TEST(NutateVector, EquinoxAndPoleMoveByTheNutationAngles) {
  struct Case {
    Accuracy mode;
    double dpsi, deps;
  };
  const double eps = 23.44 * M_PI / 180.0;  // obliquity in 1987 to 0.005°
  for (const Case c :
       {Case{Accuracy::full, -3.788, 9.442}, Case{Accuracy::reduced, -3.865, 9.472}}) {
    NutationMatrix m;
    Vector3 equinox{}, pole{};
    equinox = nutate_vector(m, c.mode, 2446895.5, {1.0, 0.0, 0.0});
    pole = nutate_vector(m, c.mode, 2446895.5, {0.0, 0.0, 1.0});
    EXPECT_NEAR(std::atan2(equinox[1], equinox[0]) * kArcsecondsPerRadian, c.dpsi * std::cos(eps),
                0.0006)
        << static_cast<int>(c.mode);
    EXPECT_NEAR(angle_between(pole, {0.0, 0.0, 1.0}) * kArcsecondsPerRadian,
                std::hypot(c.dpsi * std::sin(eps), c.deps), 0.0006)
        << static_cast<int>(c.mode);
    EXPECT_NEAR(std::hypot(pole[0], pole[1], pole[2]), 1.0, 1e-15);
  }
}

// The matrix stands within 1e-6 day, or within a day at reduced accuracy (measured from the
// date of the build); a full-accuracy call never takes a matrix built with the short series.
TEST(NutateVector, MatrixReuse) {
  constexpr Accuracy kFull = Accuracy::full;
  constexpr Accuracy kReduced = Accuracy::reduced;
  const Vector3 v{0.6, 0.0, 0.8};
  auto fresh = [&](Accuracy mode, double date) {
    NutationMatrix m;
    Vector3 out{};
    out = nutate_vector(m, mode, date, v);
    return out;
  };
  const double d = 2446895.5;
  struct Step {
    Accuracy mode;
    double date;
    Accuracy built_mode;  // series and date the result must come from
    double built_date;
  };
  const Step steps[] = {
      {kFull, d, kFull, d},
      {kFull, d + 5e-7, kFull, d},             // within 1e-6 day: reused
      {kReduced, d + 5e-7, kFull, d},          // reduced call: the full-series matrix serves
      {kReduced, d + 0.7, kFull, d},           // within a day at reduced accuracy
      {kFull, d + 0.7, kFull, d + 0.7},        // full accuracy 1e-6 day or more away: rebuilt
      {kReduced, d + 1.7, kReduced, d + 1.7},  // a day or more away: rebuilt with the short series
      {kReduced, d + 2.6, kReduced, d + 1.7},  // still within a day of the build
      {kFull, d + 1.7, kFull, d + 1.7},  // same date, but built with the short series: rebuilt
      {kFull, d + 1.7 + 5e-7, kFull, d + 1.7},  // and now reused
  };
  NutationMatrix m;
  for (const auto& s : steps) {
    Vector3 out{};
    out = nutate_vector(m, s.mode, s.date, v);
    EXPECT_EQ(out, fresh(s.built_mode, s.built_date))
        << "mode " << static_cast<int>(s.mode) << " at +" << s.date - d;
    EXPECT_EQ(m.date, s.built_date) << "mode " << static_cast<int>(s.mode) << " at +" << s.date - d;
    EXPECT_EQ(m.accuracy, s.built_mode)
        << "mode " << static_cast<int>(s.mode) << " at +" << s.date - d;
  }
  // The two series differ enough for the tests above to tell them apart.
  EXPECT_GT(angle_between(fresh(kFull, d), fresh(kReduced, d)), 1e-7);
}

}  // namespace
}  // namespace zenv87
