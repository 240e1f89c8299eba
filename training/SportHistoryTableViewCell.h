#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableViewCell.h"

// One recorded result in the history: the day, the value and the grade tag.
class SportHistoryTableViewCell : public sf::UITableViewCell {
public:
    SportHistoryTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<sf::UILabel> sportDataLb;
    std::shared_ptr<sf::UILabel> sportInfoLb;
    std::shared_ptr<sf::UILabel> resultLb;
    std::shared_ptr<sf::UIView> lineView;
    std::shared_ptr<sf::UIImageView> sportimageview;

    // Shows one "history_list" entry of the item.
    void fill(const sf::Value& entry, const std::string& itemStr);

    void setSelected(bool selected, bool animated = false) override { UITableViewCell::setSelected(selected, animated); }
    std::string className() const override { return "SportHistoryTableViewCell"; }
};
