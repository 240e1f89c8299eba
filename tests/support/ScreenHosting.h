#pragma once

#include <memory>
#include <string>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/OverlayHost.h"
#include "ui/view/UIRenderer.h"

// Screens hosted in a window as the app shows them, for screen tests; ScreenContext drives them.
namespace screen_hosting {

// The bar look the app sets before its first screen.
inline void applyAppBarLook()
{
    auto& bar = sf::UINavigationBar::appearance();
    bar.translucent = false;
    bar.barTintColor = PreHelper::colorWithHexString("43d8de");
    bar.tintColor = sf::UIColor::whiteColor();
    bar.titleTextAttributes.foregroundColor = sf::UIColor::whiteColor();
}

// A white phone-sized window with the overlay for the spinner and alerts, not yet shown.
inline std::shared_ptr<sf::UIWindow> makeAppWindow()
{
    auto window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
    window->setBackgroundColor(sf::UIColor::whiteColor());
    window->addOverlayView(sf::OverlayHost::makeOverlayView(window->bounds()));
    return window;
}

// Renders the window at scale 2 into the binary folder.
inline bool writeScreenshot(sf::UIWindow& window, sf::UIRenderer& renderer, const std::string& name)
{
    window.layoutIfNeeded();
    renderer.render(window);
    return renderer.writePNG(std::string(SCHOOLFIT_BINARY_DIR) + "/" + name);
}

} // namespace screen_hosting
