#include "astrometry/precession.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/astronomical_constants.h"

namespace zenv87 {
namespace {

constexpr double kJ2000 = 2451545.0;
TEST(PrecessionAngles, EqualEpochsAndOneCenturyFromJ2000) {
  struct Case {
    double from, to, zeta, z, theta;
  };
  const Case cases[] = {
      {kJ2000, kJ2000, 0.0, 0.0, 0.0},
      {2446796.5, 2446796.5, 0.0, 0.0, 0.0},
      {kJ2000, kJ2000 + 36525.0, 2306.2181 + 0.30188 + 0.017998, 2306.2181 + 1.09468 + 0.018203,
       2004.3109 - 0.42665 - 0.041833},
      // Backward one century: odd terms change sign.
      {kJ2000, kJ2000 - 36525.0, -2306.2181 + 0.30188 - 0.017998, -2306.2181 + 1.09468 - 0.018203,
       -2004.3109 - 0.42665 + 0.041833},
  };
  for (const auto& c : cases) {
    const auto [zeta, z, theta] = precession_angles(c.from, c.to);
    EXPECT_NEAR(zeta, c.zeta, 1e-9) << c.from << " to " << c.to;
    EXPECT_NEAR(z, c.z, 1e-9) << c.from << " to " << c.to;
    EXPECT_NEAR(theta, c.theta, 1e-9) << c.from << " to " << c.to;
  }
  // From 1987 January 1 to J2000.0: the rates take their values at the starting epoch.
  const double T = (2446796.5 - kJ2000) / 36525.0;
  const double t = -T;
  const auto [zeta, z, theta] = precession_angles(2446796.5, kJ2000);
  EXPECT_NEAR(zeta,
              (2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (0.30188 - 0.000344 * T) * t * t +
                  0.017998 * t * t * t,
              1e-10);
  EXPECT_NEAR(theta,
              (2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t * t -
                  0.041833 * t * t * t,
              1e-10);
}

TEST(PrecessVector, EqualEpochsGiveTheIdentity) {
  PrecessionMatrix m;
  const Vector3 v{0.3, -0.4, 0.5};
  Vector3 out{};
  out = precess_vector(m, Accuracy::full, 2446796.5, v, 2446796.5);
  EXPECT_EQ(out, v);
}

// The mean pole of J2000.0 seen in the frame of the date lies θ from the new pole, at
// right ascension 180° − z; the J2000.0 equinox lies at right ascension ζ + z to first order.
TEST(PrecessVector, PoleMovesByThetaTowardRightAscensionMinusZ) {
  PrecessionMatrix m;
  const double to = 2446796.5;
  const auto [zeta, z, theta] = precession_angles(kJ2000, to);
  Vector3 pole{};
  pole = precess_vector(m, Accuracy::full, kJ2000, {0.0, 0.0, 1.0}, to);
  EXPECT_NEAR(std::acos(pole[2]) * kArcsecondsPerRadian, std::fabs(theta), 1e-6);
  EXPECT_NEAR(std::atan2(pole[1], pole[0]),
              std::atan2(std::sin(z / kArcsecondsPerRadian), std::cos(z / kArcsecondsPerRadian)) +
                  (theta < 0.0 ? 0.0 : M_PI),
              1e-9);
  Vector3 equinox{};
  equinox = precess_vector(m, Accuracy::full, kJ2000, {1.0, 0.0, 0.0}, to);
  EXPECT_NEAR(std::atan2(equinox[1], equinox[0]) * kArcsecondsPerRadian, zeta + z, 1e-3);
}

TEST(PrecessVector, ThereAndBackIsTheIdentity) {
  const Vector3 v{0.2, -0.7, 0.68556546};
  for (const double date : {2446796.5, 2447179.5, 2415020.0, 2488070.0}) {
    PrecessionMatrix m;
    Vector3 there{}, back{};
    there = precess_vector(m, Accuracy::full, kJ2000, v, date);
    back = precess_vector(m, Accuracy::full, date, there, kJ2000);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], v[i], 2e-14) << date;
    EXPECT_NEAR(std::hypot(there[0], there[1], there[2]), std::hypot(v[0], v[1], v[2]), 1e-15);
  }
}

// Stored epochs decide whether the rotation is built again: 1e-6 day at full accuracy, 1 day at
// reduced accuracy (keeping the epochs of the build).
TEST(PrecessVector, MatrixReuse) {
  constexpr Accuracy kFull = Accuracy::full;
  constexpr Accuracy kReduced = Accuracy::reduced;
  const Vector3 v{1.0, 0.0, 0.0};
  auto fresh = [&](double from, double to) {
    PrecessionMatrix m;
    Vector3 out{};
    out = precess_vector(m, Accuracy::full, from, v, to);
    return out;
  };
  const double d = 2446796.5;
  struct Step {
    Accuracy mode;
    double to;
    double built_for;  // epoch the result must belong to
    double stored_to;  // epoch stored afterwards
  };
  const Step steps[] = {
      {kFull, d, d, d},
      {kFull, d + 5e-7, d, d},                   // within 1e-6 day: reused
      {kFull, d + 2e-6, d + 2e-6, d + 2e-6},     // rebuilt
      {kReduced, d + 0.6, d + 2e-6, d + 2e-6},   // reduced: within a day of the stored epoch
      {kReduced, d + 0.99, d + 2e-6, d + 2e-6},  // still measured from the build, not the last call
      {kReduced, d + 1.1, d + 1.1, d + 1.1},     // a day of drift: rebuilt
      {kFull, d + 1.5, d + 1.5, d + 1.5},        // full accuracy after reduced: rebuilt
      {kReduced, d + 1.5 + 1e-7, d + 1.5, d + 1.5},
  };
  PrecessionMatrix m;
  for (const auto& s : steps) {
    Vector3 out{};
    out = precess_vector(m, s.mode, kJ2000, v, s.to);
    EXPECT_EQ(out, fresh(kJ2000, s.built_for))
        << "mode " << static_cast<int>(s.mode) << " to " << s.to - d;
    EXPECT_EQ(m.epoch_to, s.stored_to) << "mode " << static_cast<int>(s.mode) << " to " << s.to - d;
    EXPECT_EQ(m.epoch_from, kJ2000);
  }
  // A change of the starting epoch alone rebuilds; so does alternating between two pairs.
  Vector3 out{};
  out = precess_vector(m, Accuracy::full, kJ2000 + 1.0, v, d + 1.5);
  EXPECT_EQ(out, fresh(kJ2000 + 1.0, d + 1.5));
  out = precess_vector(m, Accuracy::full, kJ2000, v, d + 1.5);
  EXPECT_EQ(out, fresh(kJ2000, d + 1.5));
}

TEST(PrecessVector, FirstCallAlwaysBuilds) {
  // The stored epochs start at 0.0, so the first call builds even at reduced accuracy.
  PrecessionMatrix m;
  Vector3 out{};
  out = precess_vector(m, Accuracy::reduced, kJ2000, {1.0, 0.0, 0.0}, 2446796.5);
  EXPECT_EQ(m.epoch_from, kJ2000);
  EXPECT_EQ(m.epoch_to, 2446796.5);
  EXPECT_LT(out[0], 1.0);
}

}  // namespace
}  // namespace zenv87
