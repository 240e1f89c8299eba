/*
 * Defines each shared colour as a function that parses its hex text once, on the first call, and
 * then hands back that same object, so callers hold a reference that stays valid for the rest of
 * the process.
 */
#include "CommonProject/Src/Helper/AppColors.h"

#include "CommonProject/Src/Helper/PreHelper+Views.h"

namespace AppColors {

// A function-local static, so the parse runs only once and C++ makes that first initialisation
// thread-safe.
#define SF_NAMED_COLOR(name, hexText)                                            \
    const sf::UIColor& name()                                                    \
    {                                                                            \
        static const sf::UIColor color = PreHelper::colorWithHexString(hexText); \
        return color;                                                            \
    }

SF_NAMED_COLOR(accent, "43d8de")
SF_NAMED_COLOR(tabTint, "33c8cf")
SF_NAMED_COLOR(text, "5e5e5e")
SF_NAMED_COLOR(valueText, "666666")
SF_NAMED_COLOR(fieldText, "989898")
SF_NAMED_COLOR(captionText, "c5c5c5")
SF_NAMED_COLOR(hint, "c2c2c2")
SF_NAMED_COLOR(separator, "dddddd")
SF_NAMED_COLOR(pageBackground, "f5f5f5")
SF_NAMED_COLOR(lightBackground, "f8f8f8")
SF_NAMED_COLOR(barBackground, "f7f7f7")
SF_NAMED_COLOR(averageLine, "f47467")

#undef SF_NAMED_COLOR

} // namespace AppColors
