#pragma once

#include <memory>
#include <vector>

#include "ui/images/UIImage.h"
#include "ui/input/UITextField.h"
#include "ui/view/UIView.h"

// The actions the account screens carry from the form they were made from, where nothing
// calls them: cancelling dismisses what the screen was presented in, and saving an image
// keeps nothing. Mixed into a screen (a view controller).
class FormActionsTemplate {
public:
    virtual ~FormActionsTemplate() = default;

    void cacanlBtnAcion();
    void saveImage(const std::shared_ptr<sf::UIImage>& image);
};

// The same, with the form's submit: the first empty field of the screen's field list shakes
// and nothing is sent.
class FormSubmitTemplate : public FormActionsTemplate {
public:
    void commitAciont();
    // The field found empty at the last submit; none when every field was filled.
    const std::shared_ptr<sf::UIView>& needShakeView() const { return m_needShakeView; }

protected:
    // The screen's text fields in the order they were made.
    std::vector<std::shared_ptr<sf::UITextField>> m_textfieldArr;

private:
    std::shared_ptr<sf::UIView> m_needShakeView;
};
