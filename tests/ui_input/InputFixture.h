/*
 * Shared fixture for the input tests. InputFixture adds a 375 x 667 root view on top of UIFixture
 * and points the ScreenContext at it, so the tests' taps, drags and key presses travel through
 * that view tree. NotificationLog subscribes to named notifications and keeps each one's name and
 * user info in arrival order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "support/ScreenContext.h"
#include "ui/UITestSupport.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/view/UIView.h"

namespace sf::test {

// A 375 x 667 root view on a manual clock.
class InputFixture : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<UIView>(CGRect { 0, 0, 375, 667 });
        // Subclasses that call this first may point ctx at another root afterwards.
        ctx.setRoot(root);
    }

    std::shared_ptr<UIView> root;
    ScreenContext ctx;
};

// Records the notifications it is registered for, with their user info.
class NotificationLog {
public:
    struct Entry {
        std::string name;
        Value userInfo;
    };
    // The log registers itself as the observer for each name. The callback receives the log and
    // appends each notification in the order it arrives.
    static std::shared_ptr<NotificationLog> observe(const std::vector<std::string>& names)
    {
        auto log = std::make_shared<NotificationLog>();
        for (auto& name : names)
            NotificationCenter::defaultCenter().addObserver<NotificationLog>(log, name,
                [](NotificationLog& self, const Notification& note) { self.entries.push_back({ note.name, note.userInfo }); });
        return log;
    }
    // Names alone, in arrival order, for comparing the sequence without the user info.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (auto& e : entries)
            out.push_back(e.name);
        return out;
    }
    std::vector<Entry> entries;
};

} // namespace sf::test
