/*
 * Wraps a cairo context in a Core Graphics style drawing API, mapping transforms, path building,
 * filling, stroking, clipping, gradients and transparency layers closely onto cairo calls. When a
 * damage region is set, fillRect, clearRect, clipToRootRect and damageReaches use it to skip
 * pixels outside the changed area. Device space is treated as the root's pixels, and the region's
 * scale converts between those pixels and root points. Methods that switch to the identity matrix
 * restore the caller's matrix before they return.
 */
#include "ui/graphics/CGContext.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <utility>

#include "ui/graphics/DamageRegion.h"

namespace sf {

void CGContext::saveGState()
{
    cairo_save(m_cr);
}
void CGContext::restoreGState()
{
    cairo_restore(m_cr);
}
void CGContext::translate(CGFloat x, CGFloat y)
{
    cairo_translate(m_cr, x, y);
}
void CGContext::scale(CGFloat sx, CGFloat sy)
{
    cairo_scale(m_cr, sx, sy);
}
void CGContext::rotate(CGFloat angle)
{
    cairo_rotate(m_cr, angle);
}

void CGContext::concatCTM(const CGAffineTransform& t)
{
    cairo_matrix_t m;
    // Example: a scale of (0, 1) has determinant 0 and is replaced by a scale of one millionth,
    // which shrinks later drawing to nothing.
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    // A singular matrix would put cairo into an error state for good; draw nothing instead.
    if (std::fabs(t.a * t.d - t.b * t.c) < 1e-12) {
        cairo_matrix_init_scale(&m, 1e-6, 1e-6);
    }
    cairo_transform(m_cr, &m);
}

void CGContext::setFillColor(const UIColor& color)
{
    cairo_set_source_rgba(m_cr, color.red(), color.green(), color.blue(), color.alpha());
}

void CGContext::setStrokeColor(const UIColor& color)
{
    // Cairo has one source; callers set the colour right before they stroke.
    setFillColor(color);
}

void CGContext::setLineWidth(CGFloat width)
{
    cairo_set_line_width(m_cr, width);
}

void CGContext::setLineCap(CGLineCap cap)
{
    // A cap other than Round or Square maps to butt; likewise a join other than Round or Bevel
    // maps to miter.
    cairo_set_line_cap(m_cr, cap == CGLineCap::Round ? CAIRO_LINE_CAP_ROUND : cap == CGLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                                                                       : CAIRO_LINE_CAP_BUTT);
}

void CGContext::setLineJoin(CGLineJoin join)
{
    cairo_set_line_join(m_cr, join == CGLineJoin::Round ? CAIRO_LINE_JOIN_ROUND : join == CGLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                                                            : CAIRO_LINE_JOIN_MITER);
}

void CGContext::setLineDash(const std::vector<CGFloat>& lengths, CGFloat phase)
{
    // An empty vector turns dashing off.
    cairo_set_dash(m_cr, lengths.data(), static_cast<int>(lengths.size()), phase);
}

void CGContext::beginPath()
{
    cairo_new_path(m_cr);
}
void CGContext::moveTo(CGPoint p)
{
    cairo_move_to(m_cr, p.x, p.y);
}
void CGContext::addLineTo(CGPoint p)
{
    cairo_line_to(m_cr, p.x, p.y);
}

void CGContext::addCurveTo(CGPoint c1, CGPoint c2, CGPoint end)
{
    cairo_curve_to(m_cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void CGContext::addQuadCurveTo(CGPoint control, CGPoint end)
{
    double x0 = 0, y0 = 0;
    // Without a current point the curve is measured from (0, 0).
    if (cairo_has_current_point(m_cr))
        cairo_get_current_point(m_cr, &x0, &y0);
    // This turns the quadratic curve into a cubic: each cubic control point sits two thirds of the
    // way from an end to the quadratic control. For example, from (0, 0) via (3, 0) to (3, 3), the
    // controls are (2, 0) and (3, 1).
    cairo_curve_to(m_cr, x0 + 2.0 / 3 * (control.x - x0), y0 + 2.0 / 3 * (control.y - y0),
        end.x + 2.0 / 3 * (control.x - end.x), end.y + 2.0 / 3 * (control.y - end.y), end.x, end.y);
}

void CGContext::addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise)
{
    // A radius of zero or less adds nothing to the path.
    if (radius <= 0)
        return;
    // cairo_arc sweeps toward increasing angles, and cairo_arc_negative toward decreasing ones.
    if (clockwise)
        cairo_arc(m_cr, center.x, center.y, radius, startAngle, endAngle);
    else
        cairo_arc_negative(m_cr, center.x, center.y, radius, startAngle, endAngle);
}

void CGContext::addRect(const CGRect& r)
{
    cairo_rectangle(m_cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void CGContext::addEllipseInRect(const CGRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The unit circle is drawn under a scaled matrix. Cairo keeps the path in device space, so
    // restoring the matrix afterwards leaves the ellipse shape intact.
    cairo_save(m_cr);
    cairo_translate(m_cr, r.midX(), r.midY());
    cairo_scale(m_cr, r.width() / 2, r.height() / 2);
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(m_cr);
    cairo_restore(m_cr);
}

void CGContext::addRoundedRect(const CGRect& rect, CGFloat radius)
{
    CGRect r = rect.standardized();
    // The radius is clamped between 0 and half the shorter side: a 100 by 40 rectangle with radius
    // 30 gets corners of 20.
    CGFloat rad = std::fmin(std::fmax(radius, 0.0), std::fmin(r.width(), r.height()) / 2);
    if (rad <= 0) {
        addRect(r);
        return;
    }
    cairo_new_sub_path(m_cr);
    // Corners go clockwise from the top right; each arc joins the previous one with a straight
    // edge.
    cairo_arc(m_cr, r.maxX() - rad, r.minY() + rad, rad, -M_PI / 2, 0);
    cairo_arc(m_cr, r.maxX() - rad, r.maxY() - rad, rad, 0, M_PI / 2);
    cairo_arc(m_cr, r.minX() + rad, r.maxY() - rad, rad, M_PI / 2, M_PI);
    cairo_arc(m_cr, r.minX() + rad, r.minY() + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void CGContext::closePath()
{
    cairo_close_path(m_cr);
}
void CGContext::fillPath()
{
    cairo_fill(m_cr);
}
void CGContext::strokePath()
{
    cairo_stroke(m_cr);
}
void CGContext::fillAndStrokePath()
{
    // The fill keeps the path so the stroke can use it, and both use the single cairo source.
    cairo_fill_preserve(m_cr);
    cairo_stroke(m_cr);
}
void CGContext::clip()
{
    cairo_clip(m_cr);
}

void CGContext::fillRect(const CGRect& r)
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    cairo_user_to_device(m_cr, &x0, &y0);
    cairo_user_to_device(m_cr, &x1, &y1);
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    constexpr double e = 1e-6;
    const double ix0 = std::ceil(x0 - e), iy0 = std::ceil(y0 - e), ix1 = std::floor(x1 + e), iy1 = std::floor(y1 + e);
    // The plain path is used when there is no damage region, under rotation or skew, when no whole
    // device pixel lies inside, or when the inside spans more than 1 << 20 pixels on either axis.
    if (!m_damage || m.xy != 0 || m.yx != 0 || !(ix0 < ix1 && iy0 < iy1) || ix1 - ix0 > 1 << 20 || iy1 - iy0 > 1 << 20) {
        cairo_new_path(m_cr);
        addRect(r);
        cairo_fill(m_cr);
        return;
    }
    // On the device: the edge pixels a rectangle between pixels covers in part are each shaded on
    // their own, whole, as cairo shades them differently when cut; of the whole pixels inside only
    // the damaged ones are filled, so that a large backdrop under a small change costs little.
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    // These are the four strips between the exact edges and the whole pixels inside: left and
    // right run the full height, while top and bottom run only between them. For example, x from
    // 10.5 to 20.5 gives ix0 11 and ix1 20, so each side strip is half a pixel wide.
    const CGRect edges[] = { { x0, y0, ix0 - x0, y1 - y0 }, { ix1, y0, x1 - ix1, y1 - y0 },
        { ix0, y0, ix1 - ix0, iy0 - y0 }, { ix0, iy1, ix1 - ix0, y1 - iy1 } };
    const double scale = m_damage->scale();
    for (const CGRect& edge : edges) {
        if (edge.size.width <= 0 || edge.size.height <= 0)
            continue;
        // The strip is widened to whole pixels and divided by the scale, so it can be compared
        // with the damage region in root points.
        const CGRect reach { std::floor(edge.minX()), std::floor(edge.minY()),
            std::ceil(edge.maxX()) - std::floor(edge.minX()), std::ceil(edge.maxY()) - std::floor(edge.minY()) };
        if (!m_damage->intersects({ reach.origin.x / scale, reach.origin.y / scale, reach.size.width / scale,
                reach.size.height / scale }))
            continue;
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, edge.origin.x, edge.origin.y, edge.size.width, edge.size.height);
        cairo_fill(m_cr);
    }
    cairo_new_path(m_cr);
    // The inside covers whole pixels ix0 to ix1 across and iy0 to iy1 down, and only their damaged
    // parts are filled.
    addDamagedPixels({ int(ix0), int(iy0), int(ix1 - ix0), int(iy1 - iy0) });
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

void CGContext::addDamagedPixels(const PixelRect& r)
{
    if (!m_damage) {
        // Without a damage region the whole rectangle is added.
        cairo_rectangle(m_cr, r.x, r.y, r.width, r.height);
        return;
    }
    // Where two parts overlap, the fill still covers each pixel once.
    for (const PixelRect& d : m_damage->rects()) {
        // r is cut to each damaged rectangle, and empty overlaps are skipped.
        const int left = std::max(r.x, d.x), top = std::max(r.y, d.y);
        const int right = std::min(r.x + r.width, d.x + d.width), bottom = std::min(r.y + r.height, d.y + d.height);
        if (left < right && top < bottom)
            cairo_rectangle(m_cr, left, top, right - left, bottom - top);
    }
}

void CGContext::strokeRect(const CGRect& r)
{
    cairo_new_path(m_cr);
    addRect(r);
    cairo_stroke(m_cr);
}

void CGContext::fillEllipseInRect(const CGRect& r)
{
    cairo_new_path(m_cr);
    addEllipseInRect(r);
    cairo_fill(m_cr);
}

void CGContext::strokeEllipseInRect(const CGRect& r)
{
    cairo_new_path(m_cr);
    addEllipseInRect(r);
    cairo_stroke(m_cr);
}

void CGContext::clipToRect(const CGRect& r)
{
    cairo_new_path(m_cr);
    addRect(r);
    cairo_clip(m_cr);
}

void CGContext::clearRect(const CGRect& r)
{
    cairo_save(m_cr);
    // Clearing goes through fillRect, so with a damage region only the damaged pixels inside are
    // cleared; the restore puts the operator back.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    fillRect(r);
    cairo_restore(m_cr);
}

void CGContext::drawLinearGradient(const std::vector<UIColor>& colors, const std::vector<CGFloat>& locations,
    CGPoint start, CGPoint end)
{
    if (colors.empty())
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Missing locations are spread evenly: three colours with no locations get offsets 0, 0.5
        // and 1, and a single colour sits at 0.
        double offset = i < locations.size() ? locations[i]
            : colors.size() == 1             ? 0.0
                                             : double(i) / double(colors.size() - 1);
        const UIColor& c = colors[i];
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.red(), c.green(), c.blue(), c.alpha());
    }
    cairo_set_source(m_cr, pattern);
    // The gradient fills the entire current clip, not a shape.
    cairo_paint(m_cr);
    // cairo_set_source keeps its own reference, so the pattern can be released here.
    cairo_pattern_destroy(pattern);
}

void CGContext::beginTransparencyLayer(CGFloat alpha)
{
    // Drawing goes to an offscreen group until endTransparencyLayer composites it with the alpha
    // saved here.
    cairo_push_group(m_cr);
    m_layerAlphas.push_back(alpha);
}

void CGContext::endTransparencyLayer()
{
    // An end without a matching begin is ignored.
    if (m_layerAlphas.empty())
        return;
    CGFloat alpha = m_layerAlphas.back();
    m_layerAlphas.pop_back();
    cairo_pop_group_to_source(m_cr);
    cairo_paint_with_alpha(m_cr, alpha);
}

void CGContext::clipToPixelsOfRect(const CGRect& rect)
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    // Under rotation or skew the exact rectangle is clipped instead.
    if (m.xy != 0 || m.yx != 0) {
        clipToRect(rect);
        return;
    }
    CGRect r = rect.standardized();
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    cairo_user_to_device(m_cr, &x0, &y0);
    cairo_user_to_device(m_cr, &x1, &y1);
    // Edges are rounded outward to whole device pixels, with a tolerance that keeps near-integer
    // edges from taking an extra pixel. So 10.3 to 20.2 clips to 10 through 21, while a left edge
    // of 9.9999999 stays at 10.
    double left = std::floor(std::fmin(x0, x1) + 1e-6), right = std::ceil(std::fmax(x0, x1) - 1e-6);
    double top = std::floor(std::fmin(y0, y1) + 1e-6), bottom = std::ceil(std::fmax(y0, y1) - 1e-6);
    cairo_identity_matrix(m_cr);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, left, top, std::fmax(0.0, right - left), std::fmax(0.0, bottom - top));
    cairo_clip(m_cr);
    cairo_set_matrix(m_cr, &m);
}

void CGContext::clipToRootRect(const CGRect& rect)
{
    // Without a damage region this adds no clip at all.
    if (!m_damage)
        return;
    // rect is in root points; multiplied by the scale and rounded outward, it becomes device
    // pixels. At scale 2, x from 1.25 to 3.5 clips pixels 2 to 7.
    double s = m_damage->scale();
    CGRect r = rect.standardized();
    double left = std::floor(r.minX() * s), top = std::floor(r.minY() * s);
    double right = std::ceil(r.maxX() * s), bottom = std::ceil(r.maxY() * s);
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    cairo_identity_matrix(m_cr);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, left, top, std::fmax(0.0, right - left), std::fmax(0.0, bottom - top));
    cairo_clip(m_cr);
    cairo_set_matrix(m_cr, &m);
}

bool CGContext::damageReaches(const CGRect& rect)
{
    // Without a damage region everything is drawn, so every rectangle counts as reached.
    if (!m_damage)
        return true;
    if (!m_damage->intersects(rect))
        return false;
    // The clips of the views above cut the rectangle; device space is the root's pixels.
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    cairo_identity_matrix(m_cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Clip extents are read in device pixels under the identity matrix, then divided by the scale
    // to match rect in root points.
    cairo_clip_extents(m_cr, &x0, &y0, &x1, &y1);
    cairo_set_matrix(m_cr, &m);
    const double s = m_damage->scale();
    return m_damage->intersects(rect.intersection({ x0 / s, y0 / s, (x1 - x0) / s, (y1 - y0) / s }));
}

} // namespace sf
