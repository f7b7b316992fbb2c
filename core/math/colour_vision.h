#pragma once

#include "core/math/color.h"

namespace engine {

// The three common kinds of colour blindness, and none.
enum class ColourDeficiency { None, Protanopia, Deuteranopia, Tritanopia };

// How a colour looks to a colour-blind eye, and how far apart two colours look, for checking
// that what must be told apart on screen can be. Colours are sRGB, as the game writes them.
class ColourVision {
public:
    // Machado, Oliveira and Fernandes (2009) at full severity, applied in linear light.
    static Color Simulate(Color color, ColourDeficiency deficiency);
    // The CIEDE2000 difference of two colours (CIE Lab, D65 white): about 2 is just
    // noticeable, past 10 the two read as different colours at a glance.
    static double Difference(Color x, Color y) { return Difference(ToLab(x), ToLab(y)); }
    struct Lab {
        double l = 0, a = 0, b = 0;
    };
    static Lab ToLab(Color color);
    static double Difference(const Lab& one, const Lab& two);
    // `top` (with its alpha) drawn over the opaque `ground`, as the blending on screen does.
    static Color Over(Color top, Color ground);
};

}  // namespace engine
