#pragma once

#include "CommonProject/Src/Helper/PreHelper.h"

// The colours the account screens use again and again.
namespace account_colors {

inline sf::UIColor accent()
{
    return PreHelper::colorWithHexString("43d8de");
}
inline sf::UIColor rowText()
{
    return PreHelper::colorWithHexString("5e5e5e");
}
inline sf::UIColor fieldText()
{
    return PreHelper::colorWithHexString("989898");
}
inline sf::UIColor pageBackground()
{
    return PreHelper::colorWithHexString("f5f5f5");
}
inline sf::UIColor formBackground()
{
    return PreHelper::colorWithHexString("f8f8f8");
}

} // namespace account_colors
