/*
 * Attaches a gesture recognizer of a chosen kind to a view, with a target and an action, and
 * declares the border helper. addGestureRecognizer picks the kind by number and hands off to one
 * add function. That function configures a new recognizer and passes it to attach, which registers
 * the target and adds the recognizer to the view.
 */
#pragma once

#include <memory>

#include "ui/gestures/UILongPressGestureRecognizer.h"
#include "ui/gestures/UIPanGestureRecognizer.h"
#include "ui/gestures/UIPinchGestureRecognizer.h"
#include "ui/gestures/UIRotationGestureRecognizer.h"
#include "ui/gestures/UISwipeGestureRecognizer.h"
#include "ui/gestures/UITapGestureRecognizer.h"
#include "ui/view/UIView.h"

// Gesture recognizers by a numbered type, and border views. The receiver only forwards:
// the recognizer goes onto the view passed as argument, calling the action on the target.
class UIViewHelper {
public:
    UIViewHelper() = delete;

    // 0 tap, 1 long press of 0.5 seconds, 2 pan, 3 swipe to the left, 4 pinch, 5 rotation;
    // any other type adds nothing.
    template <typename T, typename Action>
    static void addGestureRecognizer(int type, const std::shared_ptr<sf::UIView>& view, Action action,
        const std::shared_ptr<T>& target)
    {
        // Tap needs one tap with one touch, long press needs a 0.5-second hold, and swipe
        // recognises only the leftward direction. Each call creates a new recognizer, so calling
        // twice puts two on the view.
        switch (type) {
        case 0:
            addTapGestureRecognizerToView(view, action, target, 1, 1);
            break;
        case 1:
            addLongPressGestureRecognizerToView(view, action, target, 0.5);
            break;
        case 2:
            addPanGestureRecognizerToView(view, action, target);
            break;
        case 3:
            addSwipeGestureRecognizerToView(view, action, target, sf::UISwipeGestureRecognizerDirectionLeft);
            break;
        case 4:
            addPinchGestureRecognizerToView(view, action, target);
            break;
        case 5:
            addRotationGestureRecognizerToView(view, action, target);
            break;
        default:
            break;
        }
    }

    template <typename T, typename Action>
    static void addTapGestureRecognizerToView(const std::shared_ptr<sf::UIView>& view, Action action,
        const std::shared_ptr<T>& target, int tapsRequired, int touchesRequired)
    {
        // The counts are passed straight through, so 2 and 1 would make a one-finger double tap.
        auto tap = std::make_shared<sf::UITapGestureRecognizer>();
        tap->setNumberOfTapsRequired(tapsRequired);
        tap->setNumberOfTouchesRequired(touchesRequired);
        attach(view, tap, action, target);
    }

    template <typename T, typename Action>
    static void addLongPressGestureRecognizerToView(const std::shared_ptr<sf::UIView>& view, Action action,
        const std::shared_ptr<T>& target, double pressDuration)
    {
        auto press = std::make_shared<sf::UILongPressGestureRecognizer>();
        press->setMinimumPressDuration(pressDuration);
        attach(view, press, action, target);
    }

    template <typename T, typename Action>
    static void addPanGestureRecognizerToView(const std::shared_ptr<sf::UIView>& view, Action action,
        const std::shared_ptr<T>& target)
    {
        // Pan, pinch and rotation recognizers take no settings and are attached as created.
        attach(view, std::make_shared<sf::UIPanGestureRecognizer>(), action, target);
    }

    template <typename T, typename Action>
    static void addSwipeGestureRecognizerToView(const std::shared_ptr<sf::UIView>& view, Action action,
        const std::shared_ptr<T>& target, unsigned direction)
    {
        auto swipe = std::make_shared<sf::UISwipeGestureRecognizer>();
        // The direction is passed through unchanged; addGestureRecognizer passes only the leftward
        // one.
        swipe->setDirection(direction);
        attach(view, swipe, action, target);
    }

    template <typename T, typename Action>
    static void addPinchGestureRecognizerToView(const std::shared_ptr<sf::UIView>& view, Action action,
        const std::shared_ptr<T>& target)
    {
        attach(view, std::make_shared<sf::UIPinchGestureRecognizer>(), action, target);
    }

    template <typename T, typename Action>
    static void addRotationGestureRecognizerToView(const std::shared_ptr<sf::UIView>& view, Action action,
        const std::shared_ptr<T>& target)
    {
        attach(view, std::make_shared<sf::UIRotationGestureRecognizer>(), action, target);
    }

    // Bits of the side mask: 1 left, 2 right, 4 top, 8 bottom; one plain view per side that
    // keeps to its edge when the receiver resizes.
    enum BorderSide : unsigned { Left = 1,
        Right = 2,
        Top = 4,
        Bottom = 8 };
    // Bits outside the four sides are ignored, and a mask of 0 adds nothing.
    static void addBordersWithWidth(sf::UIView& receiver, sf::CGFloat width, const sf::UIColor& color, unsigned sides);

private:
    // The last step shared by every add function.
    template <typename Recognizer, typename T, typename Action>
    static void attach(const std::shared_ptr<sf::UIView>& view, const std::shared_ptr<Recognizer>& recognizer,
        Action action, const std::shared_ptr<T>& target)
    {
        // With no view, the recognizer is dropped before any target is registered, so nothing is
        // added anywhere.
        if (!view)
            return;
        // The target and action are registered before the recognizer goes onto the view, so it is
        // fully set up by the time it is attached.
        recognizer->addTarget(target, action);
        view->addGestureRecognizer(recognizer);
    }
};
