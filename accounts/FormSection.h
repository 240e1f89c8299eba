#pragma once

#include <memory>

#include "ui/UIButton.h"
#include "ui/UIView.h"

// The header and footer of the one-section forms (add a child, add an auxiliary account).

// A "f8f8f8" strip holding an empty centred label of the same frame.
std::shared_ptr<sf::UIView> makeBlankFormHeader(sf::CGFloat height);

struct SubmitFooter {
    std::shared_ptr<sf::UIView> view;
    std::shared_ptr<sf::UIButton> submit;
};
// A "f8f8f8" footer with the accent "提  交" button 40 points below its top.
SubmitFooter makeSubmitFooter(sf::CGFloat height);
