#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableViewCell.h"

// A child's row (round avatar, default mark, name) or a menu row (icon and title).
class ChildTableViewCell : public sf::UITableViewCell {
public:
    ChildTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<sf::UIImageView> myimageview;
    std::shared_ptr<sf::UIImageView> selectView;
    std::shared_ptr<sf::UILabel> childNameLb;
    std::string student_ID;

    std::string className() const override { return "ChildTableViewCell"; }
};
