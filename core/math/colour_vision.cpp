/*
 * Simulates colour-blind sight and measures how different two colours look. Both paths first undo
 * the sRGB encoding, because the matrices and the Lab conversion work on linear light. Simulation
 * then multiplies by a matrix, clamps and encodes again; measurement goes through ToLab to the
 * difference formula. Everything is computed in double from the float channels, with no shared
 * state but the constant tables.
 */
#include "core/math/colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// Each row of the three matrices sums to 1 within rounding, so greys and white come out unchanged.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// The straight piece near zero and the power curve meet at the threshold; ToEncoded is the
// inverse, with its threshold on the linear side.
double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToEncoded(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

Triple Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
// Takes b before a, as atan2 does, and moves the result to 0..360: b = -1, a = 0 gives -90,
// returned as 270.
double Hue(double b, double a) {
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

ColourVision::Lab ColourVision::ToLab(Color color) {
    const Triple l = Linear(color);
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    // The cube root is too steep near zero, so small values take a straight line. Black gives f =
    // 16/116 and so L = 0; white gives f = 1 and L = 100.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Color ColourVision::Simulate(Color color, ColourDeficiency deficiency) {
    const Matrix* matrix = nullptr;
    switch (deficiency) {
        case ColourDeficiency::None: return color;
        case ColourDeficiency::Protanopia: matrix = &kProtanopia; break;
        case ColourDeficiency::Deuteranopia: matrix = &kDeuteranopia; break;
        case ColourDeficiency::Tritanopia: matrix = &kTritanopia; break;
    }
    const Triple in = Linear(color);
    Triple out{};
    for (size_t i = 0; i < 3; ++i) {
        const double value = (*matrix)[i][0] * in[0] + (*matrix)[i][1] * in[1] + (*matrix)[i][2] * in[2];
        // Negative coefficients can push a channel out of range: pure red under kProtanopia gives
        // -0.003882 for blue, clamped to 0 before encoding.
        out[i] = ToEncoded(std::clamp(value, 0.0, 1.0));
    }
    return {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2]), color.a};
}

Color ColourVision::Over(Color top, Color ground) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    // Mixes the encoded channels without going to linear light: black at alpha 0.5 over white
    // gives 0.5.
    return {top.r * a + ground.r * (1 - a), top.g * a + ground.g * (1 - a), top.b * a + ground.b * (1 - a), 1};
}

// Sharma, Wu and Dalal's statement of the formula, step by step.
double ColourVision::Difference(const Lab& one, const Lab& two) {
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // g is 0.5 for greys and falls towards 0 as chroma grows, so a is stretched mainly for weak
    // colours.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    const double c1p = std::hypot(a1, one.b), c2p = std::hypot(a2, two.b);
    const double h1 = Hue(one.b, a1), h2 = Hue(two.b, a2);
    // A colour without chroma has no meaningful hue, so the hue difference is then taken as 0.
    const bool grey = c1p * c2p == 0;

    double dh = grey ? 0 : h2 - h1;
    // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
    const double dL = two.l - one.l, dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

    const double lMean = (one.l + two.l) / 2, cMean = (c1p + c2p) / 2;
    // With a grey in the pair this sum stays as the mean, since the grey's own hue adds 0.
    double hMean = h1 + h2;
    if (!grey) {
        // Hues more than 180 apart are averaged across 0: 340 and 10 give (350 + 360) / 2 = 355,
        // not 175.
        if (std::abs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
        else hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    // Peaks at 30 degrees for a mean hue of 275 and fades quickly to either side, so rT links
    // chroma and hue differences chiefly among blues.
    const double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rC = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    // The weight is 1 at lightness 50 and about 1.75 at 100, so a lightness step counts for less
    // near black or white.
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cMean, sH = 1 + 0.015 * cMean * t;
    const double rT = -std::sin(Radians(2 * rotation)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

}  // namespace engine
