#pragma once

#include <memory>

#include "ui/controls/UILabel.h"
#include "ui/input/UITextView.h"
#include "ui/text/AttributedString.h"

// A grey placeholder text on a text view: a label 7 points inside its top-left corner that
// stays whatever the view holds. The label itself carries the text, so nothing outlives the view;
// the placeholder is the label's text.
void setPlaceHolder(sf::UITextView& textView, const sf::AttributedString& placeHolder);
sf::AttributedString placeHolder(const sf::UITextView& textView);
std::shared_ptr<sf::UILabel> placeHolderLabel(const sf::UITextView& textView);
void setPlaceHolderLabel(sf::UITextView& textView, const std::shared_ptr<sf::UILabel>& label);
