#pragma once

#include <memory>
#include <vector>

#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/gestures/UITapGestureRecognizer.h"

class ChartView;
class MotionGuidanceViewController;
class PersonIPlanView;

// The training tab's root screen: the plan list. Each time it comes on screen it posts
// "training", so the list fetches the plan again.
class TrainingViewController : public sf::UIViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "TrainingViewController"; }

    const std::shared_ptr<PersonIPlanView>& planView() const { return m_planView; }

    // The completion header, its loader and the guide opener: nothing in the app calls them.
    sf::Value requstDateDic;
    void creatUpColorView();
    void tapViewAciton(sf::UITapGestureRecognizer* recognizer);
    void getRequstDateFromSever();
    void UpdateUI();
    void rightItemAciton();
    // The badge's end angle for a rate such as "2/5": the first character over the last, of 360.
    static float ringAngleForRate(const std::string& rate);

    const std::shared_ptr<sf::UIView>& upColorView() const { return m_upColorView; }
    const std::vector<std::shared_ptr<ChartView>>& badges() const { return m_badges; }
    const std::vector<std::shared_ptr<sf::UIView>>& columns() const { return m_columns; }
    const std::shared_ptr<sf::UIImageView>& triangle() const { return m_triangle; }
    const std::shared_ptr<MotionGuidanceViewController>& guide() const { return m_guide; }

private:
    void trainingReplied(const sf::Value& reply);

    std::shared_ptr<PersonIPlanView> m_planView;
    std::shared_ptr<sf::UIView> m_upColorView;
    std::vector<std::shared_ptr<sf::UIView>> m_columns;
    std::vector<std::shared_ptr<ChartView>> m_badges;
    std::vector<std::shared_ptr<sf::UILabel>> m_rateLabels;
    std::shared_ptr<sf::UIImageView> m_triangle;
    std::shared_ptr<MotionGuidanceViewController> m_guide;
};
