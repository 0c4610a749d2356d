#include "engine/physics/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider2D.hpp"

namespace engine {

namespace {

struct D2 {
    double x = 0, y = 0;
};

D2 ToD(Vec2 v) {
    return {v.x, v.y};
}
Vec2 ToF(D2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// Squared distance from a point to a closed box (0 inside or on it).
double SqDistanceToBox(D2 p, const BoxShape& b) {
    double dx = std::max(std::abs(p.x - b.center.x) - static_cast<double>(b.halfExtents.x), 0.0);
    double dy = std::max(std::abs(p.y - b.center.y) - static_cast<double>(b.halfExtents.y), 0.0);
    return dx * dx + dy * dy;
}

D2 ClampToBox(D2 p, D2 lo, D2 hi) {
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

// The direction made unit length; false for a zero (or non-finite) direction.
bool Normalise(Vec2 direction, D2& out) {
    double len = std::hypot(static_cast<double>(direction.x), static_cast<double>(direction.y));
    if (!(len > 0) || !std::isfinite(len)) return false;
    out = {direction.x / len, direction.y / len};
    return true;
}

// Open interval of t over which the point o + d*t lies strictly inside the box (centre c, half h).
// Returns false when the line never enters the interior.
bool SlabInterval(D2 o, D2 d, D2 c, D2 h, double& t0, double& t1, int* entryAxis) {
    t0 = -std::numeric_limits<double>::infinity();
    t1 = std::numeric_limits<double>::infinity();
    const double os[2] = {o.x - c.x, o.y - c.y};
    const double ds[2] = {d.x, d.y};
    const double hs[2] = {h.x, h.y};
    for (int i = 0; i < 2; ++i) {
        if (ds[i] == 0) {
            // Moving parallel to this axis' faces: inside only while strictly between them, so a
            // box sliding along a face it touches never enters.
            if (!(std::abs(os[i]) < hs[i])) return false;
            continue;
        }
        double a = (-hs[i] - os[i]) / ds[i];
        double b = (hs[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        if (a > t0) {
            t0 = a;
            if (entryAxis) *entryAxis = i;
        }
        t1 = std::min(t1, b);
    }
    return t0 < t1;
}

// Open interval of t over which o + d*t (|d| = 1) lies strictly inside the disk (centre s, radius r).
bool DiskInterval(D2 o, D2 d, D2 s, double r, double& t0, double& t1) {
    D2 w{o.x - s.x, o.y - s.y};
    double b = w.x * d.x + w.y * d.y;
    double c = w.x * w.x + w.y * w.y - r * r;
    double disc = b * b - c;
    if (!(disc > 0)) return false; // a tangent line only grazes: no entry
    double sq = std::sqrt(disc);
    t0 = -b - sq;
    t1 = -b + sq;
    return true;
}

SweepHit InsideHit(D2 dir, bool hasDir, Vec2 point) {
    SweepHit h;
    h.distance = 0;
    h.point = point;
    h.normal = hasDir ? Vec2{static_cast<float>(-dir.x), static_cast<float>(-dir.y)} : Vec2{};
    h.startedInside = true;
    return h;
}

} // namespace

Rect Shape2D::Bounds() const {
    Vec2 h = kind == Kind::Box ? halfExtents : Vec2{radius, radius};
    return {center.x - h.x, center.y - h.y, 2 * h.x, 2 * h.y};
}

bool BoxesOverlap(const BoxShape& a, const BoxShape& b) {
    return std::abs(static_cast<double>(a.center.x) - b.center.x) <=
               static_cast<double>(a.halfExtents.x) + b.halfExtents.x &&
           std::abs(static_cast<double>(a.center.y) - b.center.y) <=
               static_cast<double>(a.halfExtents.y) + b.halfExtents.y;
}

bool BoxesPenetrate(const BoxShape& a, const BoxShape& b) {
    return std::abs(static_cast<double>(a.center.x) - b.center.x) <
               static_cast<double>(a.halfExtents.x) + b.halfExtents.x &&
           std::abs(static_cast<double>(a.center.y) - b.center.y) <
               static_cast<double>(a.halfExtents.y) + b.halfExtents.y;
}

bool CircleOverlapsBox(const CircleShape& c, const BoxShape& b) {
    if (c.radius < 0) return false;
    double r = c.radius;
    return SqDistanceToBox(ToD(c.center), b) <= r * r;
}

bool BoxPenetratesCircle(const BoxShape& b, const CircleShape& c) {
    if (c.radius < 0) return false;
    double r = c.radius;
    return SqDistanceToBox(ToD(c.center), b) < r * r;
}

bool CirclesOverlap(const CircleShape& a, const CircleShape& b) {
    if (a.radius < 0 || b.radius < 0) return false;
    double dx = static_cast<double>(a.center.x) - b.center.x;
    double dy = static_cast<double>(a.center.y) - b.center.y;
    double r = static_cast<double>(a.radius) + b.radius;
    return dx * dx + dy * dy <= r * r;
}

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
    using K = Shape2D::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxesOverlap(a.AsBox(), b.AsBox());
    if (a.kind == K::Circle && b.kind == K::Circle) return CirclesOverlap(a.AsCircle(), b.AsCircle());
    if (a.kind == K::Circle) return CircleOverlapsBox(a.AsCircle(), b.AsBox());
    return CircleOverlapsBox(b.AsCircle(), a.AsBox());
}

bool PointInShape(Vec2 p, const Shape2D& s) {
    if (s.kind == Shape2D::Kind::Box) return BoxesOverlap({p, {}}, s.AsBox());
    return CirclesOverlap({p, 0}, s.AsCircle());
}

bool CircleOverlapsCollider(Vec2 center, float radius, const Collider2D& collider) {
    return ShapesOverlap(Shape2D::Circle(center, radius), collider.WorldShape());
}

std::optional<SweepHit> SweepBoxAgainstBox(const BoxShape& moving, Vec2 direction, float distance,
                                           const BoxShape& target) {
    D2 dir;
    bool hasDir = Normalise(direction, dir);
    const D2 o = ToD(moving.center), e = ToD(moving.halfExtents);
    const D2 c = ToD(target.center), h = ToD(target.halfExtents);
    if (BoxesPenetrate(moving, target)) {
        D2 lo{std::max(o.x - e.x, c.x - h.x), std::max(o.y - e.y, c.y - h.y)};
        D2 hi{std::min(o.x + e.x, c.x + h.x), std::min(o.y + e.y, c.y + h.y)};
        return InsideHit(dir, hasDir, ToF({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}));
    }
    if (!hasDir) return std::nullopt;
    // The mover's centre against the target grown by the mover's half extents.
    double t0, t1;
    int axis = 0;
    if (!SlabInterval(o, dir, c, {h.x + e.x, h.y + e.y}, t0, t1, &axis)) return std::nullopt;
    double maxDistance = std::max(static_cast<double>(distance), 0.0);
    if (t1 <= 0 || t0 > maxDistance) return std::nullopt;
    double t = std::max(t0, 0.0);
    D2 p{o.x + dir.x * t, o.y + dir.y * t};
    // The touching region of the two boxes at the hit; rounding may leave it a hair inverted.
    D2 lo{std::max(p.x - e.x, c.x - h.x), std::max(p.y - e.y, c.y - h.y)};
    D2 hi{std::min(p.x + e.x, c.x + h.x), std::min(p.y + e.y, c.y + h.y)};
    SweepHit hit;
    hit.distance = static_cast<float>(t);
    hit.point = ToF({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2});
    double ds[2] = {dir.x, dir.y};
    hit.normal = axis == 0 ? Vec2{ds[0] > 0 ? -1.0f : 1.0f, 0} : Vec2{0, ds[1] > 0 ? -1.0f : 1.0f};
    return hit;
}

std::optional<SweepHit> SweepBoxAgainstCircle(const BoxShape& moving, Vec2 direction, float distance,
                                              const CircleShape& target) {
    if (target.radius < 0) return std::nullopt;
    D2 dir;
    bool hasDir = Normalise(direction, dir);
    const D2 o = ToD(moving.center), e = ToD(moving.halfExtents);
    const D2 k = ToD(target.center);
    const double r = target.radius;
    if (BoxPenetratesCircle(moving, target))
        return InsideHit(dir, hasDir, ToF(ClampToBox(k, {o.x - e.x, o.y - e.y}, {o.x + e.x, o.y + e.y})));
    if (!hasDir) return std::nullopt;
    // The mover's centre against the circle grown by the mover's half extents: a rounded rectangle,
    // the union of two crossed rectangles and four corner disks. Its interior along the line is one
    // interval (it is convex), spanned by the pieces' intervals.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    double a = 0, b = 0;
    auto take = [&](bool entered) {
        if (!entered) return;
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    };
    take(SlabInterval(o, dir, k, {e.x + r, e.y}, a, b, nullptr));
    take(SlabInterval(o, dir, k, {e.x, e.y + r}, a, b, nullptr));
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            take(DiskInterval(o, dir, {k.x + sx * e.x, k.y + sy * e.y}, r, a, b));
    double maxDistance = std::max(static_cast<double>(distance), 0.0);
    if (!(lo < hi) || hi <= 0 || lo > maxDistance) return std::nullopt;
    double t = std::max(lo, 0.0);
    D2 p{o.x + dir.x * t, o.y + dir.y * t};
    D2 cp = ClampToBox(k, {p.x - e.x, p.y - e.y}, {p.x + e.x, p.y + e.y});
    D2 n{cp.x - k.x, cp.y - k.y};
    double len = std::hypot(n.x, n.y);
    SweepHit hit;
    hit.distance = static_cast<float>(t);
    hit.point = ToF(cp);
    hit.normal = len > 0 ? ToF({n.x / len, n.y / len}) : ToF({-dir.x, -dir.y});
    return hit;
}

std::optional<SweepHit> SweepBoxAgainstShape(const BoxShape& moving, Vec2 direction, float distance,
                                             const Shape2D& target) {
    if (target.kind == Shape2D::Kind::Box)
        return SweepBoxAgainstBox(moving, direction, distance, target.AsBox());
    return SweepBoxAgainstCircle(moving, direction, distance, target.AsCircle());
}

} // namespace engine
