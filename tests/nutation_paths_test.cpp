// Every evaluation of the nutation series that nutation_angles may choose gives the portable
// evaluation's bits, over the span and far outside it, for NaN and infinite instants too, in
// both accuracies; and nutation_angles gives the bits of one of them.
#include "astrometry/nutation_paths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "astrometry/nutation.h"
#include "ephemeris/ephemeris.h"
#include "tests/nutation_reference.h"

namespace zenv87 {
namespace {

// A fixed sequence of well-mixed 64-bit patterns (SplitMix64), the same on every run.
std::uint64_t next_pattern(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15U);
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31U);
}

// The instants: the reference table's, every hour of the span and a month beyond each end,
// centuries far from the epoch, the extremes of the double range, zeros, NaNs, infinities and
// arbitrary bit patterns.
std::vector<double> instants() {
  std::vector<double> t;
  t.reserve(70000);
  for (int k = 0; k < testing_support::nutation_reference_rows; ++k) {
    t.push_back((testing_support::nutation_reference[k].jd - 2451545.0) / 36525.0);
  }
  for (double jd = 2446749.5; jd < 2447210.5; jd += 1.0 / 24.0) {
    t.push_back((jd - 2451545.0) / 36525.0);
  }
  // Instants of the span at which a term is no whole multiple of 2^-35 and the sums in another
  // order than the portable one's differ from it in the last bit.
  for (const double odd : {-0.13002947860369987, -0.12993475318275019, -0.12991431348391699,
                           -0.1296628457768696, -0.12928564446270058}) {
    t.push_back(odd);
  }
  std::uint64_t state = 1987;
  for (int k = 0; k < 20000; ++k) {
    // Centuries from -32 to 32.
    t.push_back(std::ldexp(static_cast<double>(next_pattern(state) >> 11U), -53) * 64.0 - 32.0);
  }
  for (int k = 0; k < 20000; ++k) t.push_back(std::bit_cast<double>(next_pattern(state)));
  for (int e = -1074; e <= 1023; e += 3) {
    t.push_back(std::ldexp(1.0, e));
    t.push_back(-std::ldexp(1.5, e));
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (const double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                         -std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                         std::numeric_limits<double>::denorm_min(), 3.5e38, -3.5e38, 1e102}) {
    t.push_back(x);
  }
  return t;
}

// The same bits, or both NaN (the sign and payload of a NaN are not part of the result).
bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

struct Angles {
  double dpsi = 99.0;
  double deps = 99.0;
};

Angles by(NutationPath path, double t, Accuracy mode, PendingVelocity* carried = nullptr) {
  const NutationAngles a = nutation_angles_by(path, t, mode, carried);
  return {a.dpsi, a.deps};
}

TEST(NutationPaths, Avx512GivesThePortableBits) {
  if (!nutation_path_available(NutationPath::avx512)) GTEST_SKIP() << "no AVX-512F here";
  int differences = 0;
  for (const double t : instants()) {
    for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
      const Angles want = by(NutationPath::portable, t, mode);
      const Angles got = by(NutationPath::avx512, t, mode);
      if ((!same(got.dpsi, want.dpsi) || !same(got.deps, want.deps)) && ++differences <= 10) {
        ADD_FAILURE() << std::hexfloat << "t " << t
                      << (mode == Accuracy::full ? " full" : " reduced") << ": dpsi " << got.dpsi
                      << " deps " << got.deps << ", portable " << want.dpsi << " " << want.deps;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(NutationPaths, NutationAnglesUsesAnAvailablePath) {
  const NutationPath chosen =
      nutation_path_available(NutationPath::avx512) ? NutationPath::avx512 : NutationPath::portable;
  for (const double t : {-0.1300465, 0.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
      const NutationAngles got = nutation_angles(t, mode);
      const Angles want = by(chosen, t, mode);
      EXPECT_TRUE(same(got.dpsi, want.dpsi) && same(got.deps, want.deps)) << "t " << t;
    }
  }
}

// A NaN or infinite instant gives NaN angles on every path, never numbers.
TEST(NutationPaths, UndefinedInstantsGiveNaN) {
  for (const NutationPath path : {NutationPath::portable, NutationPath::avx512}) {
    if (!nutation_path_available(path)) continue;
    for (const double t :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
      for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
        const Angles a = by(path, t, mode);
        EXPECT_TRUE(std::isnan(a.dpsi) && std::isnan(a.deps)) << "t " << t;
      }
    }
  }
}

// A pending velocity stepped on by the series (the rest of the Earth's velocity after a read and
// any reads that carried it) leaves the nutation's bits alone and gives the velocity of the
// plain read, on each path and at both accuracies; the AVX-512 path takes every step left.
TEST(NutationPaths, CarriedSeriesKeepsBothResults) {
  if (fastest_chebyshev_path() != ChebyshevPath::avx) GTEST_SKIP() << "no deferred series here";
  for (const NutationPath path : {NutationPath::portable, NutationPath::avx512}) {
    if (!nutation_path_available(path)) continue;
    for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
      for (double jd = 2446780.25; jd < 2447179.5; jd += 9.7) {
        for (const Body body : {Body::earth, Body::mars, Body::moon}) {
          for (const int reads_between : {0, 2}) {
            Ephemeris plain;
            const EphemerisResult<EarthAndBody> expected_read =
                plain.earth_and_body(jd, true, body, mode);
            ASSERT_EQ(expected_read.status, EphemerisStatus::ok);
            const EarthAndBody& expected = expected_read.value;
            Ephemeris deferring;
            EphemerisResult<EarthAndBodyPending> deferred_read =
                deferring.earth_and_body_velocity_deferred(jd, true, body, mode);
            ASSERT_EQ(deferred_read.status, EphemerisStatus::ok);
            PendingVelocity& pending = deferred_read.value.earth_velocity;
            for (int i = 0; i < reads_between; ++i) {
              deferring.solar_system_ephemeris(jd - 0.01 * (i + 1), Body::mars, Origin::barycentre,
                                               mode, &pending);
            }
            const DeferredSeries* rest = pending.unfinished();
            const int steps_before = rest == nullptr ? 0 : rest->steps_left;
            const double t = (jd - 2451545.0) / 36525.0;
            const Angles got = by(path, t, mode, &pending);
            const std::string where =
                std::string(path == NutationPath::avx512 ? "avx512" : "portable") +
                (mode == Accuracy::full ? " full" : " reduced") + " jd " + std::to_string(jd) +
                " body " + std::to_string(static_cast<int>(body)) + " reads " +
                std::to_string(reads_between);
            const Angles want = by(path, t, mode);
            EXPECT_TRUE(same(got.dpsi, want.dpsi) && same(got.deps, want.deps)) << where;
            if (rest != nullptr) {
              EXPECT_EQ(rest->steps_left, path == NutationPath::avx512 ? 0 : steps_before) << where;
            }
            const Vector3 velocity = pending.finish();
            for (std::size_t k = 0; k < 3; ++k) {
              EXPECT_TRUE(std::bit_cast<std::uint64_t>(velocity[k]) ==
                          std::bit_cast<std::uint64_t>(expected.earth_velocity[k]))
                  << where << " component " << k;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zenv87
