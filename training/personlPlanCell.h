#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableViewCell.h"

// One row of the add-item list: an item picture, a text and a disclosure mark.
class personlPlanCell : public sf::UITableViewCell {
public:
    personlPlanCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<sf::UIImageView> sportimageview;
    std::shared_ptr<sf::UILabel> sportInfoLb;
    // Declared and never set.
    std::shared_ptr<sf::UIImageView> sep;

    std::string className() const override { return "personlPlanCell"; }
};
