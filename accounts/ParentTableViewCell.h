#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableViewCell.h"

// A parent's row: round avatar, name and phone number. Also draws the auxiliary-account rows.
class ParentTableViewCell : public sf::UITableViewCell {
public:
    ParentTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<sf::UIImageView> myImageview;
    std::shared_ptr<sf::UILabel> parentLb;
    std::shared_ptr<sf::UILabel> phoneNum;
    std::string imageUrl;

    std::string className() const override { return "ParentTableViewCell"; }
};
