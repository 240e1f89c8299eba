/*
 * One screen, made on the first call and shared by every caller.
 */
#include "ui/graphics/UIScreen.h"

namespace sf {

UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

} // namespace sf
