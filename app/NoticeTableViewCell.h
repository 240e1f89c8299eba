#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableViewCell.h"

// One placeholder notice: an icon, a title, a line of content and the publisher line.
class NoticeTableViewCell : public sf::UITableViewCell {
public:
    NoticeTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<sf::UIImageView> imageview;
    std::shared_ptr<sf::UILabel> titleLb;
    std::shared_ptr<sf::UILabel> contentLb;
    std::shared_ptr<sf::UILabel> pulishLb;
    // Made and kept; never shown.
    std::shared_ptr<sf::UILabel> tagLb;

    std::string className() const override { return "NoticeTableViewCell"; }
};
