#include "main/sky_pictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <vector>

#include "console/console.h"
#include "console/text_format.h"
#include "main/output_folder.h"
#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

// ---------------------------------------------------------------- SVG text

// `value` with two decimals, in the C locale's form whatever the run's locale.
void append_number(std::string& out, double value) {
  char digits[32];
  const double shown = std::round(value * 100.0) / 100.0 + 0.0;  // no "-0.00"
  const auto end =
      std::to_chars(digits, digits + sizeof digits, shown, std::chars_format::fixed, 2);
  out.append(digits, end.ptr);
}

// A code page 437 text as XML character data in UTF-8, without its trailing blanks; a control
// character (not allowed in XML) becomes a blank.
std::string xml_text(std::string_view cp437) {
  while (!cp437.empty() && cp437.back() == ' ') cp437.remove_suffix(1);
  std::string out;
  for (const char c : cp437_to_utf8(cp437)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// A list of attribute values, in the order of their names in the text that takes them.
void append_attributes(std::string& out, std::initializer_list<std::string_view> names,
                       std::initializer_list<double> values) {
  const auto* value = values.begin();
  for (const std::string_view name : names) {
    out += ' ';
    out += name;
    out += "=\"";
    append_number(out, *value++);
    out += '"';
  }
}

void open_svg(std::string& out, double width, double height, std::string_view title,
              std::string_view background) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  append_attributes(out, {"width", "height"}, {width, height});
  out += " viewBox=\"0 0 ";
  append_number(out, width);
  out += ' ';
  append_number(out, height);
  out += "\" font-family=\"sans-serif\">\n<title>";
  out += title;
  out += "</title>\n<rect";
  append_attributes(out, {"width", "height"}, {width, height});
  out += " fill=\"";
  out += background;
  out += "\"/>\n";
}

// A text element at (x, y) with the anchor and the attributes `style` (XML text, escaped).
void append_text(std::string& out, double x, double y, std::string_view anchor,
                 std::string_view style, std::string_view text) {
  out += "<text";
  append_attributes(out, {"x", "y"}, {x, y});
  if (anchor != "start") {
    out += " text-anchor=\"";
    out += anchor;
    out += '"';
  }
  if (!style.empty()) {
    out += ' ';
    out += style;
  }
  out += '>';
  out += text;
  out += "</text>\n";
}

// The heading records as the screen shows them: in a fixed-width font, their blanks kept,
// without the line control and the indentation they share, centred (for the usual advance of
// such a font) as one block from `top`.
void append_heading(std::string& out, std::span<const std::string> heading, double width,
                    double top, std::string_view colour) {
  constexpr double kSize = 13.0;
  constexpr double kAdvance = 0.602 * kSize;  // of DejaVu Sans Mono and its like
  std::size_t indent = std::string::npos;
  std::size_t longest = 0;
  for (const std::string& record : heading) {
    const std::size_t first = record.find_first_not_of(' ', 1);
    const std::size_t last = record.find_last_not_of(' ');
    if (first == std::string::npos) continue;
    indent = std::min(indent, first);
    longest = std::max(longest, last + 1);
  }
  if (indent == std::string::npos) return;
  const double left = (width - static_cast<double>(longest - indent) * kAdvance) / 2.0;
  out +=
      "<g class=\"heading\" font-family=\"monospace\" font-size=\"13\" xml:space=\"preserve\" "
      "fill=\"";
  out += colour;
  out += "\">\n";
  double y = top;
  for (const std::string& record : heading) {
    // Each from the shared indentation, so that the columns of the records line up in any
    // fixed-width font.
    if (record.find_first_not_of(' ', 1) != std::string::npos) {
      append_text(out, left, y, "start", "", xml_text(std::string_view(record).substr(indent)));
    }
    y += kSize * 1.35;
  }
  out += "</g>\n";
}

// ---------------------------------------------------------------- marks

constexpr double kSunRadius = 7.0;
constexpr double kMoonRadius = 6.5;
constexpr double kPlanetRadius = 5.5;

// The mark of a body about (0, 0), with its colours; a star's dot of radius `star_radius`, the
// Moon's lit limb turned `turn` degrees clockwise from the right, towards the Sun.
void append_mark(std::string& out, MarkKind kind, double star_radius, std::string_view star_fill,
                 double turn) {
  switch (kind) {
    case MarkKind::star:
      out += "<circle class=\"dot\"";
      append_attributes(out, {"r"}, {star_radius});
      out += " fill=\"";
      out += star_fill;
      out += "\"/>\n";
      return;
    case MarkKind::sun:  // the astronomical sign of the Sun: a disc with a dot at its centre
      out +=
          "<circle class=\"dot\" r=\"7\" fill=\"#ffd23f\" stroke=\"#e07b00\" "
          "stroke-width=\"1.5\"/>\n<circle r=\"1.8\" fill=\"#e07b00\"/>\n";
      return;
    case MarkKind::moon:  // a lit crescent over the disc's faint outline
      out +=
          "<circle r=\"6.5\" fill=\"#3a4358\" stroke=\"#8c93a6\" stroke-width=\"0.8\"/>\n"
          "<path class=\"dot\" transform=\"rotate(";
      append_number(out, turn);
      out += ")\" d=\"M0,-6.5 A6.5,6.5 0 0,1 0,6.5 A3.2,6.5 0 0,0 0,-6.5 Z\" fill=\"#f2ecd2\"/>\n";
      return;
    case MarkKind::planet:  // a diamond
      out +=
          "<path class=\"dot\" d=\"M0,-5.5 L4.5,0 L0,5.5 L-4.5,0 Z\" fill=\"#ff9a3c\" "
          "stroke=\"#7a3a00\" stroke-width=\"0.8\"/>\n";
      return;
  }
}

double mark_radius(MarkKind kind, double star_radius) {
  switch (kind) {
    case MarkKind::star: return star_radius;
    case MarkKind::sun: return kSunRadius;
    case MarkKind::moon: return kMoonRadius;
    case MarkKind::planet: return kPlanetRadius;
  }
  return star_radius;
}

std::string_view kind_name(MarkKind kind) {
  switch (kind) {
    case MarkKind::star: return "star";
    case MarkKind::sun: return "sun";
    case MarkKind::moon: return "moon";
    case MarkKind::planet: return "planet";
  }
  return "star";
}

// The order in which objects get the best places for their names: the Sun, the Moon, the
// planets, then the stars from the brightest.
int label_rank(MarkKind kind) {
  switch (kind) {
    case MarkKind::sun: return 0;
    case MarkKind::moon: return 1;
    case MarkKind::planet: return 2;
    case MarkKind::star: return 3;
  }
  return 3;
}

// ---------------------------------------------------------------- names beside marks

struct Box {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

double overlap(const Box& a, const Box& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

// Where a name is written relative to its mark's centre: the baseline point and the anchor.
struct Label {
  Label() = default;
  Label(double x, double y, std::string_view a, bool l = false)
      : dx(x), dy(y), anchor(a), leader(l) {}
  double dx = 0.0, dy = 0.0;
  std::string_view anchor = "start";
  bool leader = false;  // a name set off above or below its mark, with a line to it
  SvgPoint leader_start, leader_end;
};

constexpr double kLabelSize = 11.0;

// The width a sans-serif text of `text` (UTF-8) takes at the label size, roughly: capitals and
// figures about two thirds of the size, a blank a third.
double label_width(std::string_view text, double size = kLabelSize) {
  double width = 0.0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
    width += c == ' ' ? 0.32 : (c == '.' || c == '(' || c == ')' ? 0.4 : 0.68);
  }
  return width * size;
}

// The box a text of `width` at the baseline point (x, y) with `anchor` covers, in a font of
// `size`.
Box text_box(double x, double y, std::string_view anchor, double width, double size) {
  double left = x;
  if (anchor == "end") left -= width;
  if (anchor == "middle") left -= width / 2.0;
  return {left, y - 0.72 * size, left + width, y + 0.22 * size};
}

// The places tried for the name of a mark of radius `r`, in the order of preference: beside
// the mark (right, left, above, below, then the corners), then set off above or below it with
// a leader, in rows farther and farther away.
std::vector<Label> label_candidates(double r) {
  const double gap = r + 2.5;
  const double up = 0.72 * kLabelSize;  // from the baseline to the top of the capitals
  const double down = 0.22 * kLabelSize;
  std::vector<Label> candidates = {
      {gap, up / 2.0 - 0.5, "start"},       {-gap, up / 2.0 - 0.5, "end"},
      {0.0, -gap - down, "middle"},         {0.0, gap + up, "middle"},
      {gap - 1.5, -gap + 2.0, "start"},     {gap - 1.5, gap + up - 2.0, "start"},
      {-gap + 1.5, -gap + 2.0, "end"},      {-gap + 1.5, gap + up - 2.0, "end"},
      {gap + 8.0, up / 2.0 - 0.5, "start"}, {-gap - 8.0, up / 2.0 - 0.5, "end"},
  };
  for (int row = 1; row <= 6; ++row) {
    const double off = row * 1.15 * kLabelSize;
    for (const double dx : {0.0, -3.0, 3.0, -24.0, 24.0, -48.0, 48.0}) {
      const std::string_view anchor = dx == -3.0 ? "start" : (dx == 3.0 ? "end" : "middle");
      for (const double dy : {-gap - down - off, gap + up + off}) {
        Label label(dx, dy, anchor, true);
        // From the mark's edge to the name's baseline, or to the top of its capitals.
        label.leader_end = {dx, dy < 0.0 ? dy + 2.0 : dy - up - 2.0};
        const double length = std::hypot(label.leader_end.x, label.leader_end.y);
        label.leader_start = {label.leader_end.x * (r + 1.0) / length,
                              label.leader_end.y * (r + 1.0) / length};
        candidates.push_back(label);
      }
    }
  }
  return candidates;
}

// What a name `width` wide placed by `label` beside a mark at `at` covers: the box of its text
// first, then small boxes along its leader.
std::vector<Box> label_boxes(SvgPoint at, const Label& label, double width) {
  std::vector<Box> boxes = {
      text_box(at.x + label.dx, at.y + label.dy, label.anchor, width, kLabelSize)};
  if (!label.leader) return boxes;
  const SvgPoint a = label.leader_start;
  const SvgPoint b = label.leader_end;
  const int steps = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 3.0);
  for (int k = 0; k <= steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    const SvgPoint p{at.x + a.x + f * (b.x - a.x), at.y + a.y + f * (b.y - a.y)};
    boxes.push_back({p.x - 1.0, p.y - 1.0, p.x + 1.0, p.y + 1.0});
  }
  return boxes;
}

// Chooses places for names beside marks, each where it covers least of the marks and of the
// names already placed, keeping to the drawing's `area`.
class LabelPlacer {
 public:
  explicit LabelPlacer(const Box& area) : area_(area) {}

  void take(const Box& box) { taken_.push_back(box); }
  // A mark, kept clear of other names by a margin so that a name is not read as another's.
  void take_mark(SvgPoint at, double r) {
    constexpr double kMargin = 3.0;
    marks_.push_back(
        {at.x - r - kMargin, at.y - r - kMargin, at.x + r + kMargin, at.y + r + kMargin});
  }

  // The name `width` wide of mark `mark` (in the order taken), of radius `r` at `at`: the first
  // free place of label_candidates, else the one least covered; it is taken in turn.
  Label place(std::size_t mark, SvgPoint at, double r, double width) {
    const std::vector<Label> candidates = label_candidates(r);
    double best_cost = 0.0;
    std::size_t best = 0;
    std::vector<Box> best_boxes;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      std::vector<Box> boxes = label_boxes(at, candidates[c], width);
      const double cost = covered(boxes, mark);
      if (c == 0 || cost < best_cost) {
        best_cost = cost;
        best = c;
        best_boxes = std::move(boxes);
      }
      if (cost == 0.0) break;
    }
    taken_.insert(taken_.end(), best_boxes.begin(), best_boxes.end());
    return candidates[best];
  }

 private:
  // How much of the names, of the other marks and of the outside of the area the boxes of a
  // name cover, a leader's weighed more (a crossing line misleads more than a touching text).
  double covered(const std::vector<Box>& boxes, std::size_t mark) const {
    const Box& text = boxes[0];
    double cost =
        4.0 * ((text.right - text.left) * (text.bottom - text.top) - overlap(text, area_));
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      const double weight = k == 0 ? 1.0 : 4.0;
      for (const Box& t : taken_) cost += weight * overlap(boxes[k], t);
      for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (i != mark) cost += weight * overlap(boxes[k], marks_[i]);
      }
    }
    return cost;
  }

  Box area_;
  std::vector<Box> taken_;  // names and other texts
  std::vector<Box> marks_;
};

// One object of a picture as drawn: its place, mark and name.
struct DrawnObject {
  SvgPoint at;
  MarkKind kind = MarkKind::star;
  double radius = 0.0;
  std::string label;  // XML text
  int rank = 0;       // label_rank, then the order of brightness among stars
  double magnitude = 0.0;
  double turn = 0.0;  // of the Moon's lit limb, degrees clockwise from the right
};

// The turn of the Moon's lit limb at `moon` towards the Sun at `sun` in a picture.
double turn_towards(SvgPoint moon, SvgPoint sun) {
  return std::atan2(sun.y - moon.y, sun.x - moon.x) * kRadiansToDegrees;
}

// Labels for `objects`, in the order of their ranks: each mark is taken first, so that no name
// covers another's mark where it can be helped.
std::vector<Label> place_labels(const std::vector<DrawnObject>& objects, const Box& area,
                                std::span<const Box> reserved) {
  LabelPlacer placer(area);
  for (const Box& box : reserved) placer.take(box);
  for (const DrawnObject& o : objects) placer.take_mark(o.at, o.radius);
  std::vector<std::size_t> order(objects.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (objects[a].rank != objects[b].rank) return objects[a].rank < objects[b].rank;
    return objects[a].magnitude < objects[b].magnitude;
  });
  std::vector<Label> labels(objects.size());
  for (const std::size_t i : order) {
    labels[i] = placer.place(i, objects[i].at, objects[i].radius, label_width(objects[i].label));
  }
  return labels;
}

// The objects' groups, each its mark at its place and its name beside it; `text_style` gives
// the names' colours.
void append_objects(std::string& out, const std::vector<DrawnObject>& objects, const Box& area,
                    std::span<const Box> reserved, std::string_view star_fill,
                    std::string_view text_style, std::string_view leader_colour) {
  const std::vector<Label> labels = place_labels(objects, area, reserved);
  out += "<g font-size=\"11\" ";
  out += text_style;
  out += ">\n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const DrawnObject& o = objects[i];
    out += "<g class=\"object ";
    out += kind_name(o.kind);
    out += "\" transform=\"translate(";
    append_number(out, o.at.x);
    out += ' ';
    append_number(out, o.at.y);
    out += ")\">\n";
    append_mark(out, o.kind, o.radius, star_fill, o.turn);
    const Label& label = labels[i];
    if (label.leader) {
      out += "<line class=\"leader\"";
      append_attributes(
          out, {"x1", "y1", "x2", "y2"},
          {label.leader_start.x, label.leader_start.y, label.leader_end.x, label.leader_end.y});
      out += " stroke=\"";
      out += leader_colour;
      out += "\" stroke-width=\"0.8\"/>\n";
    }
    append_text(out, label.dx, label.dy, label.anchor, "class=\"name\"", o.label);
    out += "</g>\n";
  }
  out += "</g>\n";
}

// The text of `value` as a table field of `width` with `decimals`, without its blanks.
std::string fixed_text(double value, int width, int decimals) {
  std::string text = format_fixed(value, width, decimals);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string degrees_label(int degrees) { return std::to_string(degrees) + "\xC2\xB0"; }

}  // namespace

MarkKind mark_kind(Object object) {
  if (object.is_star()) return MarkKind::star;
  if (object == Body::sun) return MarkKind::sun;
  if (object == Body::moon) return MarkKind::moon;
  return MarkKind::planet;
}

// ---------------------------------------------------------------- star finder

SvgPoint finder_point(double azimuth, double altitude) {
  const double r = kFinderHorizonRadius * (90.0 - altitude) / 90.0;
  const double zn = azimuth * kDegreesToRadians;
  return {kFinderCentre.x - r * std::sin(zn), kFinderCentre.y - r * std::cos(zn)};
}

double star_dot_radius(double magnitude) {
  // Area pi r^2 = 4 pi (4 - m): Sirius (-1.5) about 4.7 units, a star of the third magnitude 2.
  constexpr double kFaintest = 3.5;  // fainter stars get the dot of this magnitude
  return 2.0 * std::sqrt(4.0 - std::min(magnitude, kFaintest));
}

namespace {

// The star finder's sky disc, its altitude circles and azimuth lines with their labels; returns
// the boxes of the labels, where no name should be written.
std::vector<Box> append_finder_grid(std::string& out) {
  constexpr std::string_view kSky = "#13244d";
  constexpr std::string_view kGrid = "#3f5a93";
  constexpr std::string_view kGridText = "#8ea4d6";
  const SvgPoint c = kFinderCentre;
  const double horizon = kFinderHorizonRadius;
  // The disc, the altitude circles and the azimuth lines.
  out += "<circle class=\"horizon\"";
  append_attributes(out, {"cx", "cy", "r"}, {c.x, c.y, horizon});
  out += " fill=\"";
  out += kSky;
  out += "\" stroke=\"#a9b8e0\" stroke-width=\"1.5\"/>\n<g fill=\"none\" stroke=\"";
  out += kGrid;
  out += "\" stroke-width=\"0.8\">\n";
  for (int altitude = 15; altitude < 90; altitude += 15) {
    out += "<circle";
    append_attributes(out, {"cx", "cy", "r"}, {c.x, c.y, horizon * (90.0 - altitude) / 90.0});
    out += "/>\n";
  }
  for (int azimuth = 0; azimuth < 360; azimuth += 30) {
    const SvgPoint inner = finder_point(azimuth, 75.0);
    const SvgPoint outer = finder_point(azimuth, 0.0);
    out += "<line";
    append_attributes(out, {"x1", "y1", "x2", "y2"}, {inner.x, inner.y, outer.x, outer.y});
    out += "/>\n";
  }
  out += "<path d=\"M";
  append_number(out, c.x - 5.0);
  out += ',';
  append_number(out, c.y);
  out += " h10 M";
  append_number(out, c.x);
  out += ',';
  append_number(out, c.y - 5.0);
  out += " v10\"/>\n</g>\n";

  // Their labels: the altitudes beside the line to the south, the azimuths outside the horizon.
  std::vector<Box> reserved;
  out += R"(<g class="grid" font-size="10" fill=")";
  out += kGridText;
  out += "\">\n";
  for (int altitude = 15; altitude < 90; altitude += 15) {
    const SvgPoint p = finder_point(180.0, altitude);
    const std::string text = degrees_label(altitude);
    append_text(out, p.x + 3.0, p.y - 3.0, "start", "", text);
    reserved.push_back(text_box(p.x + 3.0, p.y - 3.0, "start", label_width(text, 10.0), 10.0));
  }
  out += "</g>\n<g class=\"grid\" font-size=\"12\" fill=\"#dfe6fa\">\n";
  for (int azimuth = 0; azimuth < 360; azimuth += 30) {
    const double zn = azimuth * kDegreesToRadians;
    const double r = horizon + 13.0;
    const SvgPoint p{c.x - r * std::sin(zn), c.y - r * std::cos(zn) + 4.0};
    const bool cardinal = azimuth % 90 == 0;
    const std::string text =
        cardinal ? std::string(1, "NESW"[azimuth / 90]) : degrees_label(azimuth);
    const double size = cardinal ? 14.0 : 12.0;
    append_text(out, p.x, p.y, "middle", cardinal ? R"(font-weight="bold" font-size="14")" : "",
                text);
    reserved.push_back(text_box(p.x, p.y, "middle", label_width(text, size), size));
  }
  out += "</g>\n";

  return reserved;
}

// The star finder's key to its marks.
void append_finder_key(std::string& out) {
  out += "<g class=\"legend\" font-size=\"11\" fill=\"#c9d5f2\">\n";
  append_text(out, kFinderWidth / 2.0, 618.0, "middle", "",
              "Seen looking up: the zenith at the centre, north at the top, east on the left");
  double x = 70.0;
  constexpr double kKeyY = 642.0;
  for (const MarkKind kind : {MarkKind::sun, MarkKind::moon, MarkKind::planet}) {
    out += "<g transform=\"translate(";
    append_number(out, x);
    out += ' ';
    append_number(out, kKeyY - 4.0);
    out += ")\">\n";
    append_mark(out, kind, 0.0, "#ffffff", 0.0);
    out += "</g>\n";
    const std::string_view name =
        kind == MarkKind::sun ? "Sun" : (kind == MarkKind::moon ? "Moon" : "planet");
    append_text(out, x + 11.0, kKeyY, "start", "", name);
    x += 30.0 + label_width(name);
  }
  append_text(out, x, kKeyY, "start", "", "stars of magnitude");
  x += 112.0;
  for (int magnitude = -1; magnitude <= 3; ++magnitude) {
    const double r = star_dot_radius(magnitude);
    out += "<circle";
    append_attributes(out, {"cx", "cy", "r"}, {x + r, kKeyY - 4.0, r});
    out += " fill=\"#ffffff\"/>\n";
    append_text(
        out, x + 2.0 * r + 3.0, kKeyY, "start", "",
        magnitude < 0 ? "\xE2\x88\x92" + std::to_string(-magnitude) : std::to_string(magnitude));
    x += 2.0 * r + 24.0;
  }
  out += "</g>\n";
}

}  // namespace

std::string star_finder_svg(std::span<const std::string> heading,
                            std::span<const SkyObject> objects) {
  constexpr std::string_view kPage = "#0b1530";

  std::string out;
  out.reserve(24000);
  open_svg(out, kFinderWidth, kFinderHeight, "Star finder", kPage);
  append_heading(out, heading, kFinderWidth, 24.0, "#e8ecf8");

  const std::vector<Box> reserved = append_finder_grid(out);

  // The objects above the horizon, and the Sun below it on the horizon with its altitude; the
  // Moon lit on the side of the Sun when the Sun is listed.
  const auto sun = std::find_if(objects.begin(), objects.end(),
                                [](const SkyObject& o) { return o.kind == MarkKind::sun; });
  std::vector<DrawnObject> drawn;
  for (const SkyObject& o : objects) {
    const bool below = o.altitude < 0.0;
    if (below && o.kind != MarkKind::sun) continue;
    DrawnObject d;
    d.at = finder_point(o.azimuth, below ? 0.0 : o.altitude);
    d.kind = o.kind;
    d.radius = mark_radius(o.kind, star_dot_radius(o.magnitude));
    d.label = xml_text(o.name);
    if (below) d.label += " " + fixed_text(o.altitude, 6, 1) + "\xC2\xB0";
    d.rank = label_rank(o.kind);
    d.magnitude = o.magnitude;
    if (o.kind == MarkKind::moon && sun != objects.end()) {
      d.turn = turn_towards(d.at, finder_point(sun->azimuth, sun->altitude));
    }
    drawn.push_back(d);
  }
  append_objects(out, drawn, {4.0, 70.0, kFinderWidth - 4.0, 600.0}, reserved, "#ffffff",
                 "fill=\"#c9d5f2\" stroke=\"#13244d\" stroke-width=\"2.5\" "
                 "stroke-linejoin=\"round\" paint-order=\"stroke\"",
                 "#8ea4d6");

  append_finder_key(out);
  out += "</svg>\n";
  return out;
}

// ---------------------------------------------------------------- sky strip

SvgPoint strip_point(double elongation, double north) {
  return {kStripSun.x + kStripHalfLength * elongation / 180.0,
          kStripSun.y - kStripDegreeOffset * north};
}

std::string sky_strip_svg(std::span<const std::string> heading,
                          std::span<const StripObject> objects) {
  constexpr double kTop = kStripSun.y - 125.0;  // of the band the objects are drawn in
  constexpr double kBottom = kStripSun.y + 125.0;
  const SvgPoint sun = kStripSun;

  std::string out;
  out.reserve(8000);
  open_svg(out, kStripWidth, kStripHeight, "Sky strip", "#ffffff");
  append_heading(out, heading, kStripWidth, 26.0, "#1a1a1a");

  // Which side is which sky.
  const double left = strip_point(-180.0, 0.0).x;
  const double right = strip_point(180.0, 0.0).x;
  out += "<g class=\"grid\" font-size=\"12\" fill=\"#1a1a1a\">\n";
  append_text(out, left, 56.0, "start", "font-weight=\"bold\"", "EVENING SKY");
  append_text(out, left, 71.0, "start", "font-size=\"11\"", "east of the Sun, seen after sunset");
  append_text(out, right, 56.0, "end", "font-weight=\"bold\"", "MORNING SKY");
  append_text(out, right, 71.0, "end", "font-size=\"11\"", "west of the Sun, seen before sunrise");
  out += "</g>\n";

  // The band, the lines of elongation every 30 degrees and the line of the Sun's parallel.
  out += "<rect";
  append_attributes(out, {"x", "y", "width", "height"}, {left, kTop, right - left, kBottom - kTop});
  out += " fill=\"#f3f5fa\" stroke=\"#b8c0d0\" stroke-width=\"0.8\"/>\n";
  out += "<g stroke=\"#c8cfdc\" stroke-width=\"0.8\">\n";
  for (int e = -150; e <= 150; e += 30) {
    const double x = strip_point(e, 0.0).x;
    out += "<line";
    append_attributes(out, {"x1", "y1", "x2", "y2"}, {x, kTop, x, kBottom});
    out += "/>\n";
  }
  out += "</g>\n<line class=\"parallel\"";
  append_attributes(out, {"x1", "y1", "x2", "y2"}, {left, sun.y, right, sun.y});
  out += " stroke=\"#4a5570\" stroke-width=\"1.2\"/>\n";
  out += "<g class=\"grid\" font-size=\"10\" fill=\"#4a5570\">\n";
  for (int e = -180; e <= 180; e += 30) {
    const double x = strip_point(e, 0.0).x;
    const char* side = e == 0 || std::abs(e) == 180 ? "" : (e < 0 ? " E" : " W");
    append_text(out, x, kBottom + 14.0, "middle", "", degrees_label(std::abs(e)) + side);
  }
  const std::string_view north = "north of the Sun\xE2\x80\x99s parallel";
  append_text(out, left + 4.0, kTop + 12.0, "start", "", north);
  append_text(out, left + 4.0, kBottom - 5.0, "start", "", "south");
  const Box reserved[] = {
      text_box(left + 4.0, kTop + 12.0, "start", 0.85 * label_width(north, 10.0), 10.0),
      text_box(left + 4.0, kBottom - 5.0, "start", 0.85 * label_width("south", 10.0), 10.0)};
  out += "</g>\n";
  out += "<g font-size=\"11\" fill=\"#1a1a1a\">\n";
  append_text(out, kStripWidth / 2.0, kStripHeight - 12.0, "middle", "",
              "Along the line: elongation from the Sun. Above or below it: declination "
              "north or south of the Sun\xE2\x80\x99s.");
  out += "</g>\n";

  // Each object's stem from the line to its mark, then the marks and names.
  std::vector<DrawnObject> drawn;
  out += "<g stroke=\"#8a93a8\" stroke-width=\"0.8\" stroke-dasharray=\"2 2\">\n";
  for (const StripObject& o : objects) {
    DrawnObject d;
    d.at = strip_point(o.elongation, o.north);
    d.kind = o.kind;
    d.radius = mark_radius(o.kind, 0.0);
    d.label = xml_text(o.name);
    if (!o.note.empty()) d.label += " " + xml_text(o.note);
    d.rank = label_rank(o.kind);
    if (o.kind == MarkKind::moon) d.turn = turn_towards(d.at, sun);
    drawn.push_back(d);
    if (o.kind != MarkKind::sun) {
      out += "<line";
      append_attributes(out, {"x1", "y1", "x2", "y2"}, {d.at.x, sun.y, d.at.x, d.at.y});
      out += "/>\n";
    }
  }
  out += "</g>\n";
  append_objects(out, drawn, {left, kTop, right, kBottom}, reserved, "#ffffff",
                 "fill=\"#1a1a1a\" stroke=\"#f3f5fa\" stroke-width=\"2.5\" "
                 "stroke-linejoin=\"round\" paint-order=\"stroke\"",
                 "#6a7388");
  out += "</svg>\n";
  return out;
}

// ---------------------------------------------------------------- the pictures of a run

SkyObject sky_object(const Catalog& catalog, Object object, const std::string& name,
                     const NavigationData& data) {
  SkyObject sky{name, mark_kind(object), data.azimuth, data.computed_altitude, 0.0};
  if (object.is_star()) {
    sky.magnitude = catalog.store.magnitude[static_cast<std::size_t>(object.star_slot() - 1)];
  }
  return sky;
}

namespace {

// Writes `svg` as the next file of the run's pictures, named for `command` and `kind`. Throws
// OutputError.
void write_picture(OutputFolder& folder, std::string_view command, std::string_view kind,
                   const std::string& svg) {
  const std::unique_ptr<OutputFile> file = folder.create(command, kind, "");
  file->sputn(svg.data(), static_cast<std::streamsize>(svg.size()));
  if (!file->close()) {
    throw OutputError{"cannot write '" + file->path() + "': " + std::strerror(file->error())};
  }
}

}  // namespace

void write_star_finder(Almanac& almanac, std::span<const std::string> heading,
                       std::span<const SkyObject> objects) {
  if (almanac.pictures == nullptr) return;
  write_picture(*almanac.pictures, "navigation", "all", star_finder_svg(heading, objects));
}

void write_sky_strip(Almanac& almanac, const std::string& title,
                     std::span<const StripObject> objects) {
  if (almanac.pictures == nullptr) return;
  write_picture(*almanac.pictures, "daily_configuration", "configuration",
                sky_strip_svg({&title, 1}, objects));
}

}  // namespace zenv87
