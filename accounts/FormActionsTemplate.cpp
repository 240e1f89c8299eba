/*
 * Cancel dismisses only when the object is also a view controller, and saveImage keeps nothing.
 * Submit shakes whatever field PreHelper::IsParametersNill returns from the field list.
 */
#include "accounts/FormActionsTemplate.h"

#include "CommonProject/Src/Helper/PreHelper+Forms.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "ui/controllers/UIViewController.h"

void FormActionsTemplate::cacanlBtnAcion()
{
    if (auto* screen = dynamic_cast<sf::UIViewController*>(this))
        screen->dismissViewControllerAnimated(true);
}

void FormActionsTemplate::saveImage(const std::shared_ptr<sf::UIImage>&) { }

void FormSubmitTemplate::commitAciont()
{
    m_needShakeView = PreHelper::IsParametersNill({ m_textfieldArr.begin(), m_textfieldArr.end() });
    // A null result means no field was empty, so nothing shakes.
    if (m_needShakeView)
        PreHelper::shakeViewHorizontal(m_needShakeView);
}
