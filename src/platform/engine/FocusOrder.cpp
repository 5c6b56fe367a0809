#include "platform/engine/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::engine {

namespace {
bool Reaches(const Rect& a, const Rect& b) {
    const float ay = a.Center().y;
    return ay >= b.y && ay <= b.YMax();
}
bool SameRow(const Rect& a, const Rect& b) { return Reaches(a, b) || Reaches(b, a); }

// The gap between two intervals, 0 when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.f, bMin - aMax, aMin - bMax}); }

// Off-axis pixels count this many times an on-axis pixel.
constexpr float SIDEWAYS_PRICE = 3;
}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].y < rects[b].y; });
    std::vector<std::vector<std::size_t>> rows;
    for (std::size_t i : byTop) {
        if (!rows.empty() && SameRow(rects[rows.back().front()], rects[i])) rows.back().push_back(i);
        else rows.push_back({i});
    }
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

std::optional<std::size_t> Neighbour(const std::vector<Rect>& rects, std::size_t from, FocusDirection direction) {
    if (from >= rects.size()) return std::nullopt;
    const Rect& a = rects[from];
    const Vec2 ac = a.Center();
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    const float sign = direction == FocusDirection::Down || direction == FocusDirection::Right ? 1.f : -1.f;
    std::optional<std::size_t> best;
    float bestScore = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        const Rect& b = rects[i];
        const Vec2 bc = b.Center();
        const float along = sign * (vertical ? bc.y - ac.y : bc.x - ac.x);
        // Only what lies beyond the centre counts, and for left and right only what shares the row
        // (an arrow beside a button never jumps to the next line).
        if (along <= 0.5f) continue;
        if (!vertical && !SameRow(a, b)) continue;
        const float sideways = vertical ? Gap(a.x, a.XMax(), b.x, b.XMax()) : Gap(a.y, a.YMax(), b.y, b.YMax());
        const float centreOffset = std::fabs(vertical ? bc.x - ac.x : bc.y - ac.y);
        // Among equally good ones, the one whose centre lines up best.
        const float score = along + SIDEWAYS_PRICE * sideways + 0.01f * centreOffset;
        // A tie goes to the one met first in reading: the upper, then the left.
        const bool tie = best && std::fabs(score - bestScore) < 1e-3f;
        const Rect& held = best ? rects[*best] : b;
        if (!best || score < bestScore - 1e-3f || (tie && (b.y < held.y || (b.y == held.y && b.x < held.x)))) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace platform::engine
