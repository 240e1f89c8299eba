#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIButton.h"

// A full-screen overlay of the cached sport items as round icons in a grid of three per
// column; a tap opens the item's training guide in the web page screen.
class MotionGuidanceViewController : public sf::UIViewController {
public:
    static constexpr sf::CGFloat panelWidth = 282;
    static constexpr sf::CGFloat panelHeight = 314;

    // The screen whose navigation controller receives the guide. Weak: that screen keeps the overlay.
    std::weak_ptr<sf::UIViewController> SupViewCon;

    void viewDidLoad() override;
    void creatUIview();
    void btnAcion(sf::UIButton* button);
    void closeBtAcion(sf::UIButton* button);

    // The address opened for an item: its guide, or the default one when that is blank or not an address.
    static std::string guideAddressFor(const sf::Value& item);

    const sf::Value& itemsDic() const { return m_itemsDic; }
    const sf::Value& itemsTextArr() const { return m_itemsTextArr; }
    std::string className() const override { return "MotionGuidanceViewController"; }

private:
    sf::Value m_itemsDic;
    sf::Value m_itemsTextArr;
};
