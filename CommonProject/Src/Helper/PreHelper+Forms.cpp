/*
 * Finds the first view in a form's list that lacks input: a label or text field with empty text,
 * or any view of another type.
 */
#include "CommonProject/Src/Helper/PreHelper+Forms.h"

#include "ui/controls/UILabel.h"
#include "ui/input/UITextField.h"

std::shared_ptr<sf::UIView> PreHelper::IsParametersNill(const std::vector<std::shared_ptr<sf::UIView>>& views)
{
    for (const auto& view : views) {
        if (auto* label = dynamic_cast<sf::UILabel*>(view.get())) {
            if (label->text().empty())
                return view;
        } else if (auto* field = dynamic_cast<sf::UITextField*>(view.get())) {
            if (field->text().empty())
                return view;
        } else {
            return view;
        }
    }
    return nullptr;
}
