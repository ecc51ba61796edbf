#include "math/types.h"

#include <gtest/gtest.h>

namespace zenv87 {
namespace {

// An object is a body, a catalog star or nothing, and keeps its program-wide number.
TEST(Object, BodiesStarsAndNotFound) {
  struct Case {
    const char* what;
    Object object;
    std::int16_t number;
    bool found, body, star;
  };
  const Case cases[] = {
      {"Sun", Body::sun, 0, true, true, false},
      {"Earth", Body::earth, 3, true, true, false},
      {"Moon", Body::moon, 10, true, true, false},
      {"star in slot 1", Object::star(1), -1, true, false, true},
      {"star in slot 200", Object::star(200), -200, true, false, true},
      {"not found", Object(), 99, false, false, false},
      {"not found, as a Body", Body::not_found, 99, false, false, false},
      {"number 11", Object::from_number(11), 11, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.object.number(), c.number) << c.what;
    EXPECT_EQ(c.object.found(), c.found) << c.what;
    EXPECT_EQ(c.object.is_body(), c.body) << c.what;
    EXPECT_EQ(c.object.is_star(), c.star) << c.what;
    EXPECT_EQ(Object::from_number(c.number), c.object) << c.what;
  }
  EXPECT_EQ(Object::star(18).star_slot(), 18);
  EXPECT_EQ(Object(Body::mars).body(), Body::mars);
  EXPECT_NE(Object(Body::mars), Object::star(4));
}

// A full-accuracy value serves both accuracies; a reduced one only a reduced request.
TEST(AccuracyServes, FullServesBoth) {
  EXPECT_TRUE(accuracy_serves(Accuracy::full, Accuracy::full));
  EXPECT_TRUE(accuracy_serves(Accuracy::full, Accuracy::reduced));
  EXPECT_TRUE(accuracy_serves(Accuracy::reduced, Accuracy::reduced));
  EXPECT_FALSE(accuracy_serves(Accuracy::reduced, Accuracy::full));
}

}  // namespace
}  // namespace zenv87
