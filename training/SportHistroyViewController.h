#pragma once

#include <memory>
#include <string>

#include "ui/controllers/UIViewController.h"
#include "ui/images/UIImage.h"

class SportHistoryView;

// "历史成绩": the results recorded for the current child in one sport item.
class SportHistroyViewController : public sf::UIViewController {
public:
    std::shared_ptr<sf::UIImage> sportIconImage;
    std::string itemStr;
    std::string sportTypeStr;

    void viewDidLoad() override;
    std::string className() const override { return "SportHistroyViewController"; }

    const std::shared_ptr<SportHistoryView>& historyView() const { return m_historyView; }

private:
    std::shared_ptr<SportHistoryView> m_historyView;
};
