// Mutated replies fed to the growth tab's handlers and drawn: no shape of reply may crash them.
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "growth/GrowUpViewController.h"
#include "growth/HeightView.h"
#include "growth/ReportView.h"
#include "growth/WeightView.h"
#include "network/NetWorkHepler.h"
#include "support/ManualClock.h"
#include "support/ServiceTest.h"
#include "training/SportLogView.h"
#include "training/SportProgressViewController.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

using sf::Value;

namespace {

// Pairs a well-formed reply body with the handler for its decoded form; every mutation of that
// target starts again from this seed.
struct Target {
    const char* seed;
    std::function<void(const Value&)> handle;
};

std::string mutate(std::string body, std::mt19937& random)
{
    // Mutation characters are JSON punctuation, digits, the letters of true, false and null, a
    // backslash-u escape start and raw bytes outside ASCII. Edits therefore make both near-valid
    // JSON and broken text.
    static const std::string alphabet = "{}[]\":,0123456789.eE-+truefalsnl \\u\xe5\xb9\xb4-1";
    // One to six edits per call. The loop stops once the body is empty, because random() %
    // body.size() would divide by zero.
    int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits && !body.empty(); ++e) {
        std::size_t at = random() % body.size();
        // There are five edits: replace one byte, erase one to eight bytes, insert one byte,
        // duplicate up to 39 bytes in place, or cut everything from the position on. For example,
        // at = 10 with the last edit leaves the first 10 bytes.
        switch (random() % 5) {
        case 0:
            body[at] = alphabet[random() % alphabet.size()];
            break;
        case 1:
            body.erase(at, 1 + random() % 8);
            break;
        case 2:
            body.insert(at, 1, alphabet[random() % alphabet.size()]);
            break;
        case 3:
            body.insert(at, body.substr(at, random() % 40));
            break;
        default:
            body.resize(at);
            break;
        }
    }
    return body;
}

} // namespace

// Against the stand-in, so that every request the screens send ends and lets them go.
class GrowthReplyFuzz : public OnManualClock<ServiceTest> {
protected:
    void SetUp() override
    {
        OnManualClock::SetUp();
        window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Pending work is settled while the window and its screens still exist. The window is then
        // dropped before the base fixture tears down.
        settle();
        window.reset();
        OnManualClock::TearDown();
    }

    // Every target takes mutated forms of its seed; the window is drawn now and then.
    void fuzz(const std::vector<Target>& targets, int rounds)
    {
        // A fixed seed makes every run mutate the same way, so a crash can be reproduced.
        std::mt19937 random(20261212);
        sf::UIRenderer renderer(sf::UIScreen::mainScreen().bounds().size, 1);
        for (int round = 0; round < rounds; ++round) {
            for (const auto& target : targets) {
                // Each mutated body is wrapped as a 200 JSON response, as if it had been received.
                sf::HttpResponse response { 200, "application/json", mutate(target.seed, random), 0 };
                Value reply;
                // Only replies that readReply accepts (result 0) go on through requestFinished to
                // the handler. Unreadable bodies are skipped.
                if (NetWorkHepler::readReply(response, reply) == 0)
                    target.handle(NetWorkHepler::requestFinished(reply, "u", Value()));
            }
            // The window is laid out and drawn on every 40th round, starting with round 0, so
            // drawing meets the state left by many handler calls. 400 rounds give 10 renders.
            if (round % 40 == 0) {
                window->layoutIfNeeded();
                renderer.render(*window);
            }
        }
    }

    std::shared_ptr<sf::UIWindow> window;
};

TEST_F(GrowthReplyFuzz, GrowthAndCalendarHandlersSurviveMutatedReplies)
{
    auto growth = std::make_shared<GrowUpViewController>();
    auto navigation = std::make_shared<sf::UINavigationController>(growth);
    window->setRootViewController(navigation);
    window->layoutIfNeeded();

    // The four views share this one frame and are added straight to the window.
    const sf::CGRect column { 0, 240, 375, 323 };
    auto height = std::make_shared<HeightView>(column);
    auto weight = std::make_shared<WeightView>(column);
    auto calendar = SportLogView::initWithFrame(column);
    auto report = ReportView::initWithFrame(column);
    for (const auto& view : std::vector<std::shared_ptr<sf::UIView>> { height, weight, calendar, report })
        window->addSubview(view);
    // The day screen gets a date and a rate text, loads its view and is sized, so that its reply
    // handler has views to fill.
    auto day = std::make_shared<SportProgressViewController>();
    day->currDayStr = "2026-12-01";
    day->rateStr = "1/4";
    day->loadViewIfNeeded();
    day->view()->setFrame({ 0, 0, 375, 603 });
    window->addSubview(day->view());

    // One chart seed feeds both height and weight. It carries -1 values and a decimal average as
    // edge cases.
    const char* chart = R"({"header":{"code":200,"msg":""},"data":{"result":0,"msg":"","y":["120","125","130"],"x":[{"ds":"01-01","avg":"121","score":"-1"},{"ds":"02-01","avg":"122.5","score":"124"},{"ds":"03-01","avg":"-1","score":"126"}]}})";
    std::vector<Target> targets = {
        { R"({"header":{"code":200,"msg":""},"data":{"result":0,"student_info":{"student_id":"31","student_name":"李小明","sex":"1","grade":"3","height":"134.0","weight":"29.6","bmi":"16.5","bmi_type":"正常","score":"","img":""}}})",
            [&](const Value& r) { growth->indexReplied(r); } },
        { chart, [&](const Value& r) { height->xeightReplied(r); } },
        { chart, [&](const Value& r) { weight->xeightReplied(r); } },
        { R"({"header":{"code":200,"msg":""},"data":{"result":0,"msg":"","calendar":[{"day":"-1","rate_finish":"0","rate_total":"0"},{"day":"2026-12-01","rate_finish":"1","rate_total":"4"},{"day":"1","rate_finish":"4","rate_total":"4"},{"day":"2026-12-03","rate_finish":"0","rate_total":"0"}],"last":"1","next":"0","date":"2026年12月"}})",
            [&](const Value& r) { calendar->calendarReplied(r); } },
        { R"({"header":{"code":200,"msg":""},"data":{"result":0,"msg":"","item_list":[{"item_id":"3","score":"","level":""},{"item_id":"9","score":"75","level":"7"},{"item_id":"-1","score":"1","level":"-3"}]}})",
            [&](const Value& r) { day->onedayReplied(r); } },
        { R"({"header":{"code":200,"msg":""},"data":{"result":0,"report":{"title":"最近训练成绩","report":[{"item_id":"-1","record":"16.5","score":"","level":"2"},{"item_id":"12","record":"75","score":"80","level":"9"}]},"next":"1"}})",
            [&](const Value& r) { report->reportReplied(r); } },
    };
    // 400 rounds over six targets handle 2400 mutated replies.
    fuzz(targets, 400);

    // Month labels of any shape step without overflow.
    for (const char* label : { "", "年", "2147483647年12月", "-2147483648年1月", "99999999999999999999年99月", "1e400年1e400月", "年年年" }) {
        calendar->yearAndMonthLb->setText(label);
        // Steps the shown month forward and then back from whatever text the label holds.
        calendar->dateConversion(1);
        calendar->dateConversion(-1);
    }
}
