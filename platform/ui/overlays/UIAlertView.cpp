/*
 * Keeps an alert's title, message and button titles, and shows them by filling an AlertCenter
 * record. The record's callback marks the alert hidden and passes the pressed index to the
 * delegate while the delegate still exists. Buttons may be added after construction, and show
 * copies whatever is there at that moment.
 */
#include "ui/overlays/UIAlertView.h"

#include "ui/overlays/AlertCenter.h"

namespace sf {

UIAlertView::UIAlertView(std::string title, std::string message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
    const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : m_title(std::move(title))
    , m_message(std::move(message))
    , m_delegate(delegate)
{
    // An empty cancel title means no cancel button: the index stays -1 and the first other button
    // takes index 0.
    if (!cancelButtonTitle.empty()) {
        m_cancelIndex = 0;
        m_buttons.push_back(cancelButtonTitle);
    }
    for (auto& other : otherButtonTitles)
        m_buttons.push_back(other);
}

int UIAlertView::addButtonWithTitle(const std::string& title)
{
    m_buttons.push_back(title);
    // The new button is always last. With a cancel button and one other, the next one added gets
    // index 2.
    return numberOfButtons() - 1;
}

std::string UIAlertView::buttonTitleAtIndex(int index) const
{
    // An index out of range, negative ones included, gives an empty title.
    if (index < 0 || index >= numberOfButtons())
        return {};
    return m_buttons[static_cast<std::size_t>(index)];
}

void UIAlertView::show()
{
    AlertRecord record;
    record.style = AlertRecord::Style::Alert;
    record.title = m_title;
    record.message = m_message;
    // Copied, so buttons added after show do not reach the alert already on screen.
    record.buttons = m_buttons;
    record.cancelIndex = m_cancelIndex;
    // The centre's record holds the alert while it is on screen, as the platform keeps a shown alert.
    record.onButton = [self = shared_from_this()](int index) {
        // Cleared before the delegate runs, so the delegate sees the alert as closed.
        self->m_visible = false;
        if (auto delegate = self->delegate())
            delegate->clickedButtonAtIndex(*self, index);
    };
    // Set before presenting, so a callback that came at once would not be followed by a stale
    // true.
    m_visible = true;
    AlertCenter::shared().present(std::move(record));
}

} // namespace sf
