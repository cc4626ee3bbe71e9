#include "azimuthal/landraster.h"

#include <algorithm>
#include <cmath>

namespace azimuthal {

LandRaster::LandRaster(int width, int height, int subrows)
    : width_(width), height_(height), subrows_(std::max(1, subrows)) {}

void LandRaster::Fill(
    const PixelPaths& paths,
    const std::function<void(int y, const float* coverage, int x0, int x1)>& row) {
    const int samples = height_ * subrows_;
    unsorted_.clear();
    firstRow_.clear();
    active_.clear();
    // Sample row s lies at y = (s + 0.5) / subrows: an edge from ya to yb (ya < yb) crosses the
    // sample rows with ya <= y < yb.
    auto addEdge = [&](double x0, double y0, double x1, double y1) {
        if (y0 == y1) return;
        const int dir = y1 > y0 ? 1 : -1;
        if (dir < 0) std::swap(x0, x1), std::swap(y0, y1);
        const double s0 = y0 * subrows_ - 0.5, s1 = y1 * subrows_ - 0.5;
        int first = static_cast<int>(std::ceil(s0));
        int last = static_cast<int>(std::ceil(s1)) - 1;
        first = std::max(first, 0);
        last = std::min(last, samples - 1);
        if (first > last) return;
        const double dxdy = (x1 - x0) / (s1 - s0);
        unsorted_.push_back({x0 + (first - s0) * dxdy, dxdy, last, dir});
        firstRow_.push_back(first);
    };
    for (const PixelPaths::Path& r : paths.Rings) {
        const float* xy = paths.Xy.data() + 2 * std::size_t{r.First};
        for (std::uint32_t i = 0; i < r.Count; ++i) {
            const std::uint32_t j = i + 1 == r.Count ? 0 : i + 1;
            addEdge(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
        }
    }
    // Counting sort by first sample row.
    rowStart_.assign(static_cast<std::size_t>(samples) + 1, 0);
    for (int f : firstRow_) ++rowStart_[f + 1];
    for (int s = 0; s < samples; ++s) rowStart_[s + 1] += rowStart_[s];
    edges_.resize(unsorted_.size());
    {
        std::vector<std::uint32_t> next(rowStart_.begin(), rowStart_.end() - 1);
        for (std::size_t i = 0; i < unsorted_.size(); ++i)
            edges_[next[firstRow_[i]]++] = unsorted_[i];
    }

    cover_.assign(width_ + 2, 0.0f);
    const float weight = 1.0f / static_cast<float>(subrows_);
    int rowMin = width_, rowMax = -1;  // columns touched in the current pixel row
    for (int s = 0; s < samples; ++s) {
        // The active edges stay sorted by x from one sample row to the next, but for the few
        // that crossed: an insertion sort does little work. The row's new edges are sorted
        // among themselves and merged in.
        const std::size_t old = active_.size();
        for (std::size_t i = 1; i < old; ++i) {
            const Edge e = active_[i];
            std::size_t j = i;
            for (; j > 0 && active_[j - 1].x > e.x; --j) active_[j] = active_[j - 1];
            active_[j] = e;
        }
        if (rowStart_[s] != rowStart_[s + 1]) {
            auto byX = [](const Edge& a, const Edge& b) { return a.x < b.x; };
            std::sort(edges_.begin() + rowStart_[s], edges_.begin() + rowStart_[s + 1], byX);
            merged_.resize(old + (rowStart_[s + 1] - rowStart_[s]));
            std::merge(active_.begin(), active_.end(), edges_.begin() + rowStart_[s],
                       edges_.begin() + rowStart_[s + 1], merged_.begin(), byX);
            active_.swap(merged_);
        }
        if (!active_.empty()) {
            int winding = 0;
            double spanStart = 0;
            for (const Edge& c : active_) {
                const int before = winding;
                winding += c.dir;
                if (before == 0 && winding != 0) {
                    spanStart = c.x;
                } else if (before != 0 && winding == 0) {
                    double a = std::clamp(spanStart, 0.0, double(width_));
                    double b = std::clamp(c.x, 0.0, double(width_));
                    if (subrows_ == 1) {
                        // columns whose centre lies in [a, b)
                        const int i0 = static_cast<int>(std::ceil(a - 0.5));
                        const int i1 = static_cast<int>(std::ceil(b - 0.5));
                        if (i0 < i1) {
                            cover_[i0] += 1.0f;
                            cover_[i1] -= 1.0f;
                            rowMin = std::min(rowMin, i0);
                            rowMax = std::max(rowMax, i1);
                        }
                    } else if (a < b) {
                        // The span's part of each column, as a difference array: whole columns
                        // get the weight, the two end columns their fractions.
                        const int i0 = static_cast<int>(a), i1 = static_cast<int>(b);
                        const float fa = static_cast<float>(a - i0),
                                    fb = static_cast<float>(b - i1);
                        cover_[i0] += weight * (1 - fa);
                        cover_[i0 + 1] += weight * fa;
                        cover_[i1] -= weight * (1 - fb);
                        cover_[i1 + 1] -= weight * fb;
                        rowMin = std::min(rowMin, i0);
                        rowMax = std::max(rowMax, i1 + 1);
                    }
                }
            }
            std::size_t keep = 0;
            for (Edge& e : active_) {
                if (e.last == s) continue;
                e.x += e.dxdy;
                active_[keep++] = e;
            }
            active_.resize(keep);
        }
        if ((s + 1) % subrows_ != 0) continue;
        // A pixel row is complete: turn the differences into coverage and hand it on.
        if (rowMax >= rowMin) {
            const int last = std::min(rowMax, width_ + 1);  // last column slot written
            const int x1 = std::min(last + 1, width_);
            float sum = 0;
            for (int x = rowMin; x < x1; ++x) {
                sum += cover_[x];
                cover_[x] = std::clamp(sum, 0.0f, 1.0f);
            }
            row(s / subrows_, cover_.data(), rowMin, x1);
            std::fill(cover_.begin() + rowMin, cover_.begin() + last + 1, 0.0f);
        }
        rowMin = width_;
        rowMax = -1;
    }
}

}  // namespace azimuthal
