#pragma once

#include "ui/host/SurfaceDiff.h"

namespace sf::test {
using sf::SurfaceDiff;
} // namespace sf::test
