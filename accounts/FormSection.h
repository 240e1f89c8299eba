#pragma once

#include <memory>

#include "ui/controls/UIButton.h"
#include "ui/view/UIView.h"

// The header and footer of the one-section forms (add a child, add an auxiliary account).

// A "f8f8f8" strip holding an empty centred label of the same frame.
std::shared_ptr<sf::UIView> makeBlankFormHeader(sf::CGFloat height);

struct SubmitFooter {
    std::shared_ptr<sf::UIView> view;
    std::shared_ptr<sf::UIButton> submit;
};
// A "f8f8f8" footer with the accent "提  交" button 40 points below its top.
SubmitFooter makeSubmitFooter(sf::CGFloat height);

#include <string>
#include <vector>

#include "ui/input/UITextField.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewCell.h"

// The form's row fields, one a row, made on first use and kept: a row made again gets its own
// field back, text and all, because the submit reads these fields.
class FormFields {
public:
    FormFields(std::vector<std::string> placeholders, sf::CGFloat rowHeight);

    int count() const { return static_cast<int>(m_placeholders.size()); }
    const std::shared_ptr<sf::UITextField>& field(int row);
    // A new cell holding the row's field.
    std::shared_ptr<sf::UITableViewCell> cellForRow(sf::UITableView& tableView, int row);

private:
    std::vector<std::string> m_placeholders;
    sf::CGFloat m_rowHeight;
    std::vector<std::shared_ptr<sf::UITextField>> m_fields;
};
