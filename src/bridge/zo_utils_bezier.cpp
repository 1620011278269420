// ZoUtils: curve files (points with handles, curves through them) as points
// and as move actions.

#include <cmath>

#include "bridge/zo_utils.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/base/log.h"
#include "eng/io/plist.h"

namespace {

// A point text: three brace positions joined by "|".
ZoUtils::BezierPoint parsePoint(const std::string& text) {
  std::vector<std::string> parts;
  ZoUtils::split(text, "|", parts);
  ZoUtils::BezierPoint point;
  // The order of the targets is the order in the text: "{10,20}|{0,20}|{20,20}" sets the position
  // to 10,20, the incoming handle to 0,20 and the outgoing one to 20,20.
  eng::Vec2* targets[] = {&point.position, &point.incoming, &point.outgoing};
  // Missing parts leave their fields as BezierPoint created them, and parts after the third are
  // ignored.
  for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
    ZoUtils::parsePositionString(parts[i], targets[i]->x, targets[i]->y);
  }
  return point;
}

std::vector<ZoUtils::BezierPoint> readPoints(const eng::ValueMap& file) {
  std::vector<ZoUtils::BezierPoint> points;
  const auto found = file.find("points");
  // A missing key or a value of another type gives an empty list instead of an error;
  // asValueVector is called only once the type is known.
  if (found == file.end() || found->second.getType() != eng::Value::Type::kVector) return points;
  for (const eng::Value& text : found->second.asValueVector()) {
    points.push_back(parsePoint(text.asString()));
  }
  return points;
}

// Index lists of the curves; indices outside the points are dropped with a log line.
std::vector<std::vector<int>> readCurves(const eng::ValueMap& file, std::size_t pointCount) {
  std::vector<std::vector<int>> curves;
  const auto found = file.find("curves");
  if (found == file.end() || found->second.getType() != eng::Value::Type::kVector) return curves;
  for (const eng::Value& text : found->second.asValueVector()) {
    std::vector<int> indices;
    ZoUtils::parseIntString(text.asString(), indices);
    // Dropping an index joins its neighbours: with 4 points, "0,9,2" becomes 0,2 and the curve
    // runs directly between those two. Callers rely on this filter and index the points without a
    // check.
    std::erase_if(indices, [pointCount](int index) {
      const bool outside = index < 0 || static_cast<std::size_t>(index) >= pointCount;
      if (outside) eng::log("ZoUtils", "%s: %s", "readBezierPlist", "curve index out of range");
      return outside;
    });
    // A curve left without indices is still added, so the result keeps the order and number of the
    // file's curves.
    curves.push_back(std::move(indices));
  }
  return curves;
}

eng::Vec2 bezierAt(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                   const eng::Vec2& p3, float t) {
  // The four weights always add up to 1. At t = 0 only p0 counts, at t = 1 only p3, and at t = 0.5
  // they are 1/8, 3/8, 3/8 and 1/8.
  const float u = 1 - t;
  const float a = u * u * u;
  const float b = 3 * u * u * t;
  const float c = 3 * u * t * t;
  const float d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

float distance(const eng::Vec2& a, const eng::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::vector<ZoUtils::BezierCurve> ZoUtils::preReadBezierPlist(const std::string& file) {
  const eng::ValueMap data = eng::readPlistFile(file);
  // Points are read before curves because readCurves needs their number to check the indices.
  const std::vector<BezierPoint> points = readPoints(data);
  std::vector<BezierCurve> curves;
  for (const std::vector<int>& indices : readCurves(data, points.size())) {
    BezierCurve& curve = curves.emplace_back();
    for (int index : indices) curve.push_back(points[static_cast<std::size_t>(index)]);
  }
  return curves;
}

std::vector<std::vector<eng::RefPtr<eng::FiniteTimeAction>>> ZoUtils::readBezierActionPlist(
    const std::string& file, float seconds, bool closed) {
  const eng::ValueMap data = eng::readPlistFile(file);
  const std::vector<BezierPoint> points = readPoints(data);
  std::vector<std::vector<eng::RefPtr<eng::FiniteTimeAction>>> result;
  for (const std::vector<int>& indices : readCurves(data, points.size())) {
    auto& actions = result.emplace_back();
    // The empty action list stays in the result, so positions still match the curves in the file;
    // front() below needs at least one index.
    if (indices.empty()) continue;
    const auto at = [&points](int index) { return points[static_cast<std::size_t>(index)]; };
    // Each BezierTo starts from where the target stands, so the target is first put on the first
    // point. A curve with a single index consists of this action alone.
    actions.emplace_back(eng::Place::create(at(indices.front()).position));
    // One move per pair of neighbours, each lasting the full seconds value: 4 indices at 0.5 give
    // 3 moves, 1.5 seconds when run one after another.
    for (std::size_t i = 1; i < indices.size(); ++i) {
      eng::BezierConfig config{at(indices[i - 1]).outgoing, at(indices[i]).incoming,
                               at(indices[i]).position};
      if (closed && i + 1 == indices.size()) {
        config = {points.back().outgoing, points.front().incoming, points.front().position};
      }
      actions.emplace_back(eng::BezierTo::create(seconds, config));
    }
  }
  return result;
}

std::vector<std::vector<eng::Vec2>> ZoUtils::readBezierPonitsFromPlist(const std::string& file,
                                                                       float spacing,
                                                                       int precision) {
  std::vector<std::vector<eng::Vec2>> result;
  for (const BezierCurve& curve : preReadBezierPlist(file)) {
    auto& samples = result.emplace_back();
    for (std::size_t i = 1; i < curve.size(); ++i) {
      getPointVector(samples, curve[i - 1].position, curve[i - 1].outgoing, curve[i].incoming,
                     curve[i].position, spacing, precision);
    }
    // getPointVector leaves out the end of its segment, since the next segment starts there. Only
    // the last point of the curve has no successor and is added here, once.
    if (!curve.empty()) samples.push_back(curve.back().position);
  }
  return result;
}

void ZoUtils::getPointVector(std::vector<eng::Vec2>& out, const eng::Vec2& p0, const eng::Vec2& p1,
                             const eng::Vec2& p2, const eng::Vec2& p3, float spacing,
                             int precision) {
  // The lower limits keep zero or negative arguments away from the divisions below.
  spacing = std::max(spacing, 1.0F);
  precision = std::max(precision, 2);
  float length = 0;
  eng::Vec2 previous = p0;
  for (int k = 0; k < precision; ++k) {
    const eng::Vec2 point =
        bezierAt(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(precision));
    length += distance(previous, point);
    previous = point;
  }
  // Rounded down: a measured length of 95 at spacing 10 gives 9 points, at t = 0, 1/9 and so on to
  // 8/9. A segment shorter than the spacing adds none.
  const int count = static_cast<int>(length / spacing);
  for (int k = 0; k < count; ++k) {
    // The steps are even in t, not in distance, so the gaps between the points vary along a curve
    // with uneven handles.
    out.push_back(bezierAt(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(count)));
  }
}
