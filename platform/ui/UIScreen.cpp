/*
 * Hands out the one main screen, made on first use and then shared.
 */
#include "ui/UIScreen.h"

namespace sf {

UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

} // namespace sf
