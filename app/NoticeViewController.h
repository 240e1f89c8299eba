#pragma once

#include <memory>

#include "app/NoticeTableView.h"
#include "ui/controllers/UIViewController.h"

// The notice tab: built with the tab shell and never shown. A list of placeholder notices.
class NoticeViewController : public sf::UIViewController {
public:
    std::shared_ptr<NoticeTableView> noticeTableView;

    void viewDidLoad() override;
    std::string className() const override { return "NoticeViewController"; }
};
