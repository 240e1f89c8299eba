#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableViewCell.h"

// One row of the training plan: the item icon and name, and for planned items the task text
// and how often a result was recorded.
class personlPlanCell1 : public sf::UITableViewCell {
public:
    personlPlanCell1(sf::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<sf::UIImageView> sportimageview;
    std::shared_ptr<sf::UILabel> sportInfoLb;
    std::shared_ptr<sf::UILabel> requirementLb;
    std::shared_ptr<sf::UILabel> countLb;
    std::shared_ptr<sf::UIView> sep;

    void setSelected(bool selected, bool animated = false) override { UITableViewCell::setSelected(selected, animated); }
    std::string className() const override { return "personlPlanCell1"; }
};
