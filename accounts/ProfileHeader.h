#pragma once

#include <memory>

#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIImageView.h"
#include "ui/input/UITextField.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/scroll/UITableViewCell.h"

// What the child and parent profiles share: the round avatar over a patterned header row, the
// row fields, and the see-through bar while the profile is shown.
namespace profile_header {

constexpr sf::CGFloat kHeaderRowHeight = 144;
constexpr sf::CGFloat kRowHeight = 55;
// The table starts under the bar, which the profiles make see-through.
constexpr sf::CGFloat kBarHeight = 64;

// White, round, taking touches; made once per screen.
std::shared_ptr<sf::UIImageView> makeAvatarView();
// The header row's content above its field: the background, the avatar and "点击更换图像".
void addHeader(sf::UITableViewCell& cell, const std::shared_ptr<sf::UIImageView>& avatar);
// A row's field right of the title.
std::shared_ptr<sf::UITextField> makeRowField();
// Starts the table's content under the see-through bar.
void insetBelowBar(sf::UIScrollView& table);

void showSeeThroughBar(sf::UIViewController& screen);
void showOpaqueBar(sf::UIViewController& screen);

} // namespace profile_header
