#include "training/WaveMask.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace wave_mask {

namespace {

// The integral of clamp(u, 0, 1) from 0 to u.
double rampIntegral(double u)
{
    if (u <= 0)
        return 0;
    if (u >= 1)
        return u - 0.5;
    return u * u / 2;
}

// The mean of clamp(u, 0, 1) while u runs evenly from ua to ub.
double meanRamp(double ua, double ub)
{
    if (std::fabs(ub - ua) < 1e-9)
        return std::clamp((ua + ub) / 2, 0.0, 1.0);
    return (rampIntegral(ub) - rampIntegral(ua)) / (ub - ua);
}

// One layer's coverage of one pixel column: nothing above row `top`, `width` (the part of the
// column the area spans) from row `full` down, and the rows between (those inside the rows asked
// for, from `partialFrom`) in `partial`.
struct ColumnCover {
    int top { INT_MAX };
    int full { INT_MAX };
    double width { 0 };
    int partialFrom { 0 };
    std::vector<double> partial;

    double at(int row) const
    {
        if (row < top)
            return 0;
        return row >= full ? width : partial[std::size_t(row - partialFrom)];
    }
};

struct Piece {
    double xa, xb, ya, yb;
};

// Rows `rowBegin` to `rowEnd` of column `column` under one line.
void coverColumn(const Line& line, int column, int rowBegin, int rowEnd, std::vector<Piece>& pieces, ColumnCover& out)
{
    out.top = INT_MAX;
    out.full = INT_MAX;
    out.width = 0;
    out.partial.clear();
    const std::size_t n = line.y.size();
    if (n < 2 || !(line.dx > 0))
        return;
    const double left = std::max(double(column), line.x0);
    const double right = std::min(double(column + 1), line.x0 + double(n - 1) * line.dx);
    if (!(right > left))
        return;

    // The line's segments cut to the column.
    pieces.clear();
    double lo = INFINITY;
    double hi = -INFINITY;
    auto i = std::size_t(std::clamp(std::floor((left - line.x0) / line.dx), 0.0, double(n - 2)));
    for (; i + 1 < n; ++i) {
        const double sx0 = line.x0 + double(i) * line.dx;
        const double sx1 = line.x0 + double(i + 1) * line.dx;
        if (sx0 >= right)
            break;
        const double xa = std::max(left, sx0);
        const double xb = std::min(right, sx1);
        if (!(xb > xa))
            continue;
        const double slope = (line.y[i + 1] - line.y[i]) / line.dx;
        const Piece piece { xa, xb, line.y[i] + (xa - sx0) * slope, line.y[i] + (xb - sx0) * slope };
        if (!std::isfinite(piece.ya) || !std::isfinite(piece.yb)) {
            pieces.clear();
            break;
        }
        pieces.push_back(piece);
        out.width += xb - xa;
        lo = std::min({ lo, piece.ya, piece.yb });
        hi = std::max({ hi, piece.ya, piece.yb });
    }
    if (pieces.empty()) {
        out.width = 0;
        return;
    }
    // Rows beyond those asked for are never read, so far-off lines are held just outside them.
    lo = std::clamp(lo, double(rowBegin) - 1, double(rowEnd) + 1);
    hi = std::clamp(hi, double(rowBegin) - 1, double(rowEnd) + 1);
    out.top = int(std::floor(lo));
    out.full = int(std::ceil(hi));
    out.partialFrom = std::max(out.top, rowBegin);
    for (int row = out.partialFrom; row < std::min(out.full, rowEnd); ++row) {
        double area = 0;
        for (const Piece& p : pieces)
            area += (p.xb - p.xa) * meanRamp(row + 1 - p.ya, row + 1 - p.yb);
        out.partial.push_back(area);
    }
}

unsigned char maskValue(double layerAlpha, const std::vector<ColumnCover>& covers, int row)
{
    double clear = 1;
    for (const ColumnCover& cover : covers)
        clear *= 1 - layerAlpha * cover.at(row);
    return static_cast<unsigned char>(std::lround(std::clamp(1 - clear, 0.0, 1.0) * 255));
}

} // namespace

void render(std::span<const Line> lines, double layerAlpha, const Area& area, std::vector<unsigned char>& mask,
    int stride)
{
    if (area.width <= 0 || area.height <= 0 || stride < area.width) {
        mask.clear();
        return;
    }
    mask.resize(std::size_t(stride) * std::size_t(area.height));

    // A column's value changes only at a few rows: where a line begins, at the rows it crosses and
    // below it. Those changes are gathered by row, and each row is the one above with its changes.
    struct Change {
        int row;
        int column;
        unsigned char value;
    };
    std::vector<Change> changes;
    std::vector<ColumnCover> covers(lines.size());
    std::vector<Piece> pieces;
    const int bottom = area.y + area.height;
    for (int column = 0; column < area.width; ++column) {
        int row = bottom;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            coverColumn(lines[i], area.x + column, area.y, bottom, pieces, covers[i]);
            row = std::min(row, std::max(covers[i].top, area.y));
        }
        unsigned char above = 0;
        while (row < bottom) {
            // Rows a line crosses are worked out one by one; between them, down to where the
            // next line begins, every row has the same value.
            int next = bottom;
            bool crossed = false;
            for (const ColumnCover& cover : covers) {
                if (row < cover.top)
                    next = std::min(next, cover.top);
                else if (row < cover.full)
                    crossed = true;
            }
            const unsigned char value = maskValue(layerAlpha, covers, row);
            if (value != above)
                changes.push_back({ row - area.y, column, value });
            above = value;
            row = crossed ? row + 1 : next;
        }
    }

    std::vector<int> firstOfRow(std::size_t(area.height) + 1, 0);
    for (const Change& change : changes)
        ++firstOfRow[std::size_t(change.row) + 1];
    for (std::size_t r = 1; r < firstOfRow.size(); ++r)
        firstOfRow[r] += firstOfRow[r - 1];
    std::vector<Change> byRow(changes.size());
    {
        std::vector<int> fill(firstOfRow.begin(), firstOfRow.end() - 1);
        for (const Change& change : changes)
            byRow[std::size_t(fill[std::size_t(change.row)]++)] = change;
    }

    std::fill_n(mask.begin(), stride, 0);
    for (int r = 0; r < area.height; ++r) {
        unsigned char* out = mask.data() + std::ptrdiff_t(r) * stride;
        if (r > 0)
            std::copy_n(out - stride, stride, out);
        for (int i = firstOfRow[std::size_t(r)]; i < firstOfRow[std::size_t(r) + 1]; ++i)
            out[byRow[std::size_t(i)].column] = byRow[std::size_t(i)].value;
    }
}

} // namespace wave_mask
