// The star finder and the sky strip as SVG text: the projections put a place where its numbers
// say, and each object of a table has one named mark (above the horizon, for the star finder).
#include "main/sky_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace zenv87 {
namespace {

struct DrawnMark {
  std::string kind;
  double x = 0.0, y = 0.0;
  std::string name;
};

// The object groups of a picture: kind, place and name.
std::vector<DrawnMark> drawn_marks(const std::string& svg) {
  static const std::regex group(
      "<g class=\"object (\\w+)\" transform=\"translate\\(([-0-9.]+) ([-0-9.]+)\\)\">"
      "([\\s\\S]*?)</g>");
  static const std::regex name("<text[^>]* class=\"name\"[^>]*>([^<]*)</text>");
  std::vector<DrawnMark> marks;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), group); it != std::sregex_iterator();
       ++it) {
    DrawnMark mark{(*it)[1], std::stod((*it)[2]), std::stod((*it)[3]), ""};
    const std::string body = (*it)[4];
    std::smatch m;
    if (std::regex_search(body, m, name)) mark.name = m[1];
    marks.push_back(mark);
  }
  return marks;
}

struct ProjectionCase {
  double first, second;  // Zn and Hc, or elongation and declination difference (degrees)
  double x, y;
};

TEST(StarFinder, TheZenithIsTheCentreNorthIsUpAndEastOnTheLeft) {
  const double half = 240.0 * std::sqrt(0.5);
  const ProjectionCase cases[] = {
      {123.0, 90.0, 300.0, 345.0},              // the zenith, whatever the azimuth
      {0.0, 0.0, 300.0, 105.0},                 // north on the horizon: the top of the circle
      {90.0, 0.0, 60.0, 345.0},                 // east: the left
      {180.0, 45.0, 300.0, 465.0},              // south, half way down
      {270.0, 30.0, 460.0, 345.0},              // west, two thirds of the way out
      {45.0, 0.0, 300.0 - half, 345.0 - half},  // north-east on the horizon
      {360.0, 60.0, 300.0, 265.0},
  };
  for (const ProjectionCase& c : cases) {
    const SvgPoint p = finder_point(c.first, c.second);
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.first << " " << c.second;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.first << " " << c.second;
  }
}

TEST(StarFinder, ABrighterStarHasALargerDotByTheSameAreaForEachMagnitude) {
  const auto area = [](double magnitude) { return std::pow(star_dot_radius(magnitude), 2.0); };
  const double step = area(0.0) - area(1.0);
  EXPECT_GT(step, 0.0);
  for (const double m : {-1.5, -1.0, 0.5, 1.5, 2.5}) {
    EXPECT_NEAR(area(m) - area(m + 1.0), step, 1e-9) << m;
  }
  // The faintest stars still have a dot, all of one size.
  EXPECT_GT(star_dot_radius(3.5), 1.0);
  EXPECT_EQ(star_dot_radius(5.0), star_dot_radius(3.5));
}

TEST(StarFinder, EachObjectAboveTheHorizonHasOneNamedMarkAndTheSunInTwilightIsOnTheRim) {
  const std::vector<SkyObject> objects = {
      {"SUN     ", MarkKind::sun, 250.0, -6.27, 0.0},
      {"MOON    ", MarkKind::moon, 100.0, 20.0, 0.0},
      {"VENUS   ", MarkKind::planet, 260.0, 5.0, 0.0},
      {"SIRIUS  ", MarkKind::star, 150.0, 30.0, -1.46},
      {"VEGA    ", MarkKind::star, 10.0, 0.1, 0.03},
      {"CANOPUS ", MarkKind::star, 170.0, -0.3, -0.72},   // on the table, below the horizon
      {"R&D <1>\x82", MarkKind::star, 300.0, 75.0, 2.0},  // a name as a catalog file may hold
  };
  const std::vector<std::string> heading = {"         Title", "                 Place"};
  const std::string svg = star_finder_svg(heading, objects);
  const std::vector<DrawnMark> marks = drawn_marks(svg);

  struct Expected {
    std::string kind, name;
    double azimuth, altitude;
  };
  const Expected expected[] = {
      {"sun", "SUN -6.3\xC2\xB0", 250.0, 0.0},
      {"moon", "MOON", 100.0, 20.0},
      {"planet", "VENUS", 260.0, 5.0},
      {"star", "SIRIUS", 150.0, 30.0},
      {"star", "VEGA", 10.0, 0.1},
      {"star", "R&amp;D &lt;1&gt;\xC3\xA9", 300.0, 75.0},
  };
  ASSERT_EQ(marks.size(), std::size(expected));
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const SvgPoint p = finder_point(expected[i].azimuth, expected[i].altitude);
    EXPECT_EQ(marks[i].kind, expected[i].kind) << i;
    EXPECT_EQ(marks[i].name, expected[i].name) << i;
    EXPECT_NEAR(marks[i].x, p.x, 0.005) << i;
    EXPECT_NEAR(marks[i].y, p.y, 0.005) << i;
  }
  EXPECT_EQ(svg.find("CANOPUS"), std::string::npos);
  // The heading as the screen shows it, its blanks kept.
  EXPECT_NE(svg.find("xml:space=\"preserve\""), std::string::npos);
  EXPECT_NE(svg.find(">Title</text>"), std::string::npos);
  EXPECT_NE(svg.find(">        Place</text>"), std::string::npos);
}

TEST(StarFinder, APictureIsOneSvgDocumentWithAViewBox) {
  const std::vector<SkyObject> objects = {{"VEGA    ", MarkKind::star, 10.0, 50.0, 0.03}};
  const std::vector<std::string> heading = {" Title"};
  for (const std::string& svg :
       {star_finder_svg(heading, objects),
        sky_strip_svg(heading, std::vector<StripObject>{{"SUN", MarkKind::sun, 0.0, 0.0, ""}})}) {
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find(" viewBox=\"0 0 "), std::string::npos);
    EXPECT_EQ(svg.find("font-family=\"Deja"), std::string::npos);  // generic families only
  }
}

TEST(SkyStrip, TheSunIsTheCentreWestIsOnTheRightAndNorthIsUp) {
  const ProjectionCase cases[] = {
      {0.0, 0.0, 300.0, 210.0},   {180.0, 0.0, 570.0, 210.0},   {-180.0, 0.0, 30.0, 210.0},
      {90.0, 10.0, 435.0, 190.0}, {-45.0, -20.0, 232.5, 250.0},
  };
  for (const ProjectionCase& c : cases) {
    const SvgPoint p = strip_point(c.first, c.second);
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.first << " " << c.second;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.first << " " << c.second;
  }
}

TEST(SkyStrip, EachObjectHasOneMarkNamedWithItsMagnitudeOrPhase) {
  const std::vector<StripObject> objects = {
      {"SUN     ", MarkKind::sun, 0.0, 0.0, ""},
      {"MOON    ", MarkKind::moon, -124.0, -41.5, "(GIBBOUS)"},
      {"VENUS   ", MarkKind::planet, 19.0, -3.0, "-3.9"},
      {"SATURN  ", MarkKind::planet, -173.0, -44.6, "0.0"},
  };
  const std::vector<std::string> heading = {" Title"};
  const std::string svg = sky_strip_svg(heading, objects);
  const std::vector<DrawnMark> marks = drawn_marks(svg);
  const char* names[] = {"SUN", "MOON (GIBBOUS)", "VENUS -3.9", "SATURN 0.0"};
  const char* kinds[] = {"sun", "moon", "planet", "planet"};
  ASSERT_EQ(marks.size(), objects.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const SvgPoint p = strip_point(objects[i].elongation, objects[i].north);
    EXPECT_EQ(marks[i].kind, kinds[i]) << i;
    EXPECT_EQ(marks[i].name, names[i]) << i;
    EXPECT_NEAR(marks[i].x, p.x, 0.005) << i;
    EXPECT_NEAR(marks[i].y, p.y, 0.005) << i;
  }
  // The Moon's crescent, drawn lit on the right and turned, is lit on the side of the Sun.
  std::smatch turn;
  ASSERT_TRUE(
      std::regex_search(svg, turn, std::regex("class=\"dot\" transform=\"rotate\\(([-0-9.]+)\\)")));
  const double t = std::stod(turn[1]) * 3.141592653589793 / 180.0;
  const double to_sun_x = marks[0].x - marks[1].x;
  const double to_sun_y = marks[0].y - marks[1].y;
  EXPECT_NEAR((std::cos(t) * to_sun_x + std::sin(t) * to_sun_y) / std::hypot(to_sun_x, to_sun_y),
              1.0, 1e-4);
}

}  // namespace
}  // namespace zenv87
