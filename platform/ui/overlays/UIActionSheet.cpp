/*
 * Builds the sheet's button list once, in the constructor, and copies it into an AlertCenter
 * record when the sheet is shown. The record's callback holds a shared pointer to the sheet, so
 * the sheet stays alive until a button is pressed. The callback then clears the visible flag and
 * passes the index to the delegate, if the delegate still exists.
 */
#include "ui/overlays/UIActionSheet.h"

#include "ui/overlays/AlertCenter.h"

namespace sf {

UIActionSheet::UIActionSheet(std::string title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
    const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
    : m_title(std::move(title))
    , m_delegate(delegate)
{
    // The destructive button comes first. With "Delete", {"A","B"} and "Cancel", the indexes are
    // Delete 0, A 1, B 2 and Cancel 3.
    if (!destructiveButtonTitle.empty()) {
        m_destructiveIndex = 0;
        m_buttons.push_back(destructiveButtonTitle);
    }
    for (auto& other : otherButtonTitles)
        m_buttons.push_back(other);
    if (!cancelButtonTitle.empty()) {
        // This is read before the push, so the cancel index equals the number of buttons already
        // added, which is the last slot.
        m_cancelIndex = numberOfButtons();
        m_buttons.push_back(cancelButtonTitle);
    }
}

std::string UIActionSheet::buttonTitleAtIndex(int index) const
{
    // An index out of range, negative ones included, gives an empty title instead of indexing past
    // the vector.
    if (index < 0 || index >= numberOfButtons())
        return {};
    return m_buttons[static_cast<std::size_t>(index)];
}

void UIActionSheet::showInView(UIView&)
{
    AlertRecord record;
    record.style = AlertRecord::Style::ActionSheet;
    record.title = m_title;
    record.buttons = m_buttons;
    record.cancelIndex = m_cancelIndex;
    // shared_from_this needs the sheet to be owned by a shared_ptr. The captured copy keeps the
    // sheet alive for as long as the record holds the callback.
    record.onButton = [self = shared_from_this()](int index) {
        // Cleared before the delegate runs, so the delegate already sees the sheet as closed.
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
