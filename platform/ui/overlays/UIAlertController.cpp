/*
 * Turns a controller's actions into an AlertCenter record. displayedActions decides the order
 * shown, and show records which entry of m_actions each button came from. The callback maps a
 * pressed index back through that table to the action's handler. The captured shared pointer keeps
 * the controller alive until a button is pressed.
 */
#include "ui/overlays/UIAlertController.h"

#include "ui/overlays/AlertCenter.h"

namespace sf {

std::vector<const UIAlertAction*> UIAlertController::displayedActions() const
{
    std::vector<const UIAlertAction*> shown;
    const UIAlertAction* cancel = nullptr;
    for (auto& action : m_actions) {
        // Only in a sheet, and only the first Cancel action, is moved to the end; further Cancel
        // actions keep their place. For example, [Cancel, A, B] shows as A, B, Cancel.
        if (m_style == UIAlertControllerStyle::ActionSheet && action.style == UIAlertActionStyle::Cancel && !cancel)
            cancel = &action;
        else
            shown.push_back(&action);
    }
    if (cancel)
        shown.push_back(cancel);
    return shown;
}

void UIAlertController::show()
{
    AlertRecord record;
    record.style = m_style == UIAlertControllerStyle::ActionSheet ? AlertRecord::Style::ActionSheet : AlertRecord::Style::Alert;
    record.title = m_title;
    record.message = m_message;
    std::vector<std::size_t> order;
    for (const auto* action : displayedActions()) {
        // The first Cancel in shown order becomes the record's cancel index; an alert with [A,
        // Cancel] gets 1.
        if (action->style == UIAlertActionStyle::Cancel && record.cancelIndex < 0)
            record.cancelIndex = static_cast<int>(record.buttons.size());
        record.buttons.push_back(action->title);
        // The pointer difference is the action's position in m_actions, because displayedActions
        // points into that vector.
        order.push_back(static_cast<std::size_t>(action - m_actions.data()));
    }
    // order is copied by value, so actions added later do not change which action a button maps
    // to.
    record.onButton = [self = shared_from_this(), order](int index) {
        // A copy: the handler may add actions.
        UIAlertAction action = self->m_actions[order[static_cast<std::size_t>(index)]];
        if (action.handler)
            action.handler(action);
    };
    AlertCenter::shared().present(std::move(record));
}

} // namespace sf
