#pragma once

#include <string>

namespace sf {

// A colour as a value: red, green, blue and alpha, each 0 to 1.
class UIColor {
public:
    constexpr UIColor() = default;
    constexpr UIColor(double r, double g, double b, double a = 1)
        : m_r(r)
        , m_g(g)
        , m_b(b)
        , m_a(a)
    {
    }

    static UIColor colorWithRed(double r, double g, double b, double a = 1);
    static UIColor colorWithWhite(double white, double a = 1);
    static UIColor clearColor() { return { 0, 0, 0, 0 }; }
    static UIColor whiteColor() { return { 1, 1, 1, 1 }; }
    static UIColor blackColor() { return { 0, 0, 0, 1 }; }
    static UIColor grayColor() { return { 0.5, 0.5, 0.5, 1 }; }
    static UIColor lightGrayColor() { return { 2.0 / 3, 2.0 / 3, 2.0 / 3, 1 }; }
    static UIColor darkGrayColor() { return { 1.0 / 3, 1.0 / 3, 1.0 / 3, 1 }; }
    static UIColor redColor() { return { 1, 0, 0, 1 }; }
    static UIColor greenColor() { return { 0, 1, 0, 1 }; }
    static UIColor blueColor() { return { 0, 0, 1, 1 }; }
    static UIColor orangeColor() { return { 1, 0.5, 0, 1 }; }
    static UIColor yellowColor() { return { 1, 1, 0, 1 }; }
    // The platform's default tint for system buttons and controls.
    static UIColor systemBlueColor() { return { 0, 122.0 / 255, 1, 1 }; }

    UIColor colorWithAlphaComponent(double a) const { return { m_r, m_g, m_b, a }; }

    double red() const { return m_r; }
    double green() const { return m_g; }
    double blue() const { return m_b; }
    double alpha() const { return m_a; }
    bool isClear() const { return m_a <= 0; }

    // "RRGGBB" in upper-case hex (alpha left out), for dumps.
    std::string hex6() const;
    // "#RRGGBB" or "#RRGGBB@0.50" when not opaque.
    std::string description() const;

    // Component-wise blend from this colour to another.
    UIColor interpolate(const UIColor& to, double t) const;

    // Equal when every component rounds to the same 8-bit value.
    bool operator==(const UIColor& other) const;

private:
    double m_r { 0 }, m_g { 0 }, m_b { 0 }, m_a { 0 };
};

} // namespace sf
