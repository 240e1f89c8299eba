// One step of the value, and the long-press repeat of the plus and minus buttons.
#include "training/ResultEntryViewController.h"

void ResultEntryViewController::showValue()
{
    dataShowField->setText(m_model.valueText());
}

// An empty needle leaves the dial where it was.
void ResultEntryViewController::applyNeedle(const ResultValueModel::Needle& needle)
{
    if (needle)
        bigDashBoardView->updatPointerforTagAng(*needle);
}

void ResultEntryViewController::addBtnAciont()
{
    // The model takes the step and returns the needle. The text is refreshed before the dial
    // moves.
    auto needle = m_model.addBtnAciont();
    showValue();
    applyNeedle(needle);
}

void ResultEntryViewController::reduceBtnAciont()
{
    auto needle = m_model.reduceBtnAciont();
    showValue();
    applyNeedle(needle);
}

void ResultEntryViewController::observeHighlight(sf::UIButton& button)
{
    const bool highlighted = button.isHighlighted();
    // The button's tag picks which stored highlight flag to compare with and update.
    bool& was = button.tag() == addTag ? m_addWasHighlighted : m_reduceWasHighlighted;
    const bool changed = highlighted != was;
    was = highlighted;

    // When both buttons are held together, the repeat stops and neither button starts one.
    if (addBtn && reduceBtn && addBtn->isHighlighted() && reduceBtn->isHighlighted()) {
        invalidateTimers();
        return;
    }
    if (highlighted) {
        // A repeat starts only when a button changes to highlighted, so repeated highlighted
        // reports do not restart the timers.
        if (changed)
            startRepeat(button.tag());
        return;
    }
    invalidateTimers();
}

void ResultEntryViewController::startRepeat(int tag)
{
    // The old timers are stopped before the list is cleared, so at most nine are running at any
    // time.
    invalidateTimers();
    timerArr.clear();
    std::weak_ptr<ResultEntryViewController> weak = sf::sharedFrom(this);
    // Nine timers at 0.01 seconds each give up to 900 steps per second while a button is held.
    for (int i = 0; i < repeatTimerCount; ++i) {
        // The block holds the screen weakly, so running timers do not keep a closed screen alive.
        timerArr.push_back(sf::Timer::scheduled(repeatInterval, true, [weak, tag](sf::Timer&) {
            if (auto screen = weak.lock())
                screen->repeatStep(tag);
        }));
    }
}

void ResultEntryViewController::repeatStep(int tag)
{
    if (tag == addTag)
        addBtnAciont();
    else
        reduceBtnAciont();
}

void ResultEntryViewController::invalidateTimers()
{
    for (auto& timer : timerArr)
        timer->invalidate();
}

std::size_t ResultEntryViewController::runningRepeatTimers() const
{
    std::size_t running = 0;
    for (const auto& timer : timerArr)
        running += timer->isValid() ? 1 : 0;
    return running;
}

void ResultEntryViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // Leaving the screen ends any repeat that is still running.
    invalidateTimers();
}
