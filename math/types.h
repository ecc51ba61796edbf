// The small types every layer names: the accuracy of a computation, the bodies of the solar
// system, the origin of a position, the object of a computation (a body or a catalog star) and
// the status of an ephemeris read.
//
// How to use: pass `Accuracy`, `Body` and `Origin` values, never their numbers; name an object
// with a `Body` (it converts to `Object`) or `Object::star(slot)`, and ask it `is_body()`,
// `body()`, `is_star()`, `star_slot()`. A routine that reads the ephemeris returns an
// `EphemerisResult<T>`: test `ok()` and use `value`; on a refusal `status` says why. The
// computing layers write nothing: the commands turn a refusal into its message
// (`accepted_value` and `write_ephemeris_refusal`, main/table_dialogue.h).
#pragma once

#include <cstdint>

namespace zenv87 {

// Full accuracy: whole series, light-time iterated to convergence, light deflection, strict
// reuse of matrices. Reduced accuracy: truncated series, one light-time correction, no
// deflection, matrices reused while the date moves by less than a day.
enum class Accuracy : std::int16_t { full, reduced };

// True when a quantity computed at accuracy `computed` may serve a request at `wanted`: a
// full-accuracy value serves both, a reduced one only a reduced request.
constexpr bool accuracy_serves(Accuracy computed, Accuracy wanted) {
  return computed == Accuracy::full || wanted == Accuracy::reduced;
}

// The bodies of the built-in ephemeris; the values are the program's object numbers.
enum class Body : std::int16_t {
  sun = 0,
  mercury = 1,
  venus = 2,
  earth = 3,
  mars = 4,
  jupiter = 5,
  saturn = 6,
  uranus = 7,
  neptune = 8,
  pluto = 9,
  moon = 10,
  not_found = 99,
};

// The number of bodies from the Sun to the Moon (the size of a table indexed by body).
inline constexpr int kBodyCount = 11;

// Index of a body (Sun to Moon) in a table of kBodyCount entries.
constexpr int body_index(Body body) { return static_cast<int>(body); }

// Origin of a rectangular position: the solar-system barycentre or the centre of the Sun.
enum class Origin : std::int16_t { barycentre, heliocentre };

// The object of a computation: a body (Sun to Moon), the star in slot 1 to 200 of the catalog in
// memory, or no object (a name that was not found). It wraps the program's 16-bit object number:
// 0 to 10 the bodies, minus the slot for a star, 99 not found.
class Object {
 public:
  constexpr Object() = default;  // not found
  // NOLINTNEXTLINE(google-explicit-constructor): every Body is an Object.
  constexpr Object(Body body) : number_(static_cast<std::int16_t>(body)) {}
  static constexpr Object star(int slot) { return from_number(static_cast<std::int16_t>(-slot)); }
  static constexpr Object from_number(std::int16_t number) {
    Object object;
    object.number_ = number;
    return object;
  }

  constexpr std::int16_t number() const { return number_; }
  constexpr bool found() const { return number_ != kNotFound; }
  constexpr bool is_body() const {
    return number_ >= 0 && number_ <= static_cast<std::int16_t>(Body::moon);
  }
  constexpr Body body() const { return static_cast<Body>(number_); }  // when is_body()
  constexpr bool is_star() const { return number_ < 0; }
  constexpr int star_slot() const { return -number_; }  // 1 upwards, when is_star()

  friend constexpr bool operator==(Object a, Object b) = default;

 private:
  static constexpr std::int16_t kNotFound = static_cast<std::int16_t>(Body::not_found);
  std::int16_t number_ = kNotFound;
};

// Outcome of an ephemeris read: served, or the date lies before or after the stored span. A place
// computation adds one refusal of its own: a catalog star whose place is not finite at the date
// (a proper motion, parallax or radial velocity too large for any place to come of it).
enum class EphemerisStatus : std::int16_t { ok, before_span, after_span, place_not_finite };

// A value computed from the ephemeris, or the refusal that prevented it. A refusal carries no
// part of a value: `value` is then default-constructed (build it with `refused`, or turn a
// result being built into one with `refuse`, which lets a routine return one named result on
// every path, built in place).
template <typename T>
struct EphemerisResult {
  EphemerisStatus status = EphemerisStatus::ok;
  T value{};

  static constexpr EphemerisResult refused(EphemerisStatus why) { return {why, T{}}; }
  constexpr void refuse(EphemerisStatus why) {
    status = why;
    value = T{};
  }
  constexpr bool ok() const { return status == EphemerisStatus::ok; }
};

}  // namespace zenv87
