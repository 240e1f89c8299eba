#pragma once

#include "ui/driver/SurfaceDiff.h"

namespace sf::test {
using sf::SurfaceDiff;
} // namespace sf::test
