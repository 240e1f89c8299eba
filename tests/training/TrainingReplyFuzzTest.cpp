#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "TrainingScreenFixture.h"
#include "growth/ReportRows/ReportTableViewCell.h"
#include "network/NetWorkHepler.h"
#include "support/ReplyMutation.h"
#include "training/PersonIPlanView.h"
#include "training/SportHistoryView.h"
#include "training/SportRecodViewController.h"
#include "training/SportRecod_WHViewController.h"

using namespace training_test;
using sf::Value;

namespace {

// Replies shaped like the training road's, to be mutated.
const char* const kSeeds[] = {
    R"({"header":{"code":200,"msg":""},"data":{"result":0,"used_list":[{"item_id":"3","hint":"h","count":"2"},{"item_id":null}],"unused_list":[{"item_id":"7"}],"used_title":"a","unused_title":"b"}})",
    R"({"header":{"code":200},"data":{"result":0,"delta":"1","oil_list":[{"record":"60","level":"0","color":"ffb3ad","angle":"20"},{"record":"60","level":"1","color":"zz","angle":"80"}]}})",
    R"({"header":{"code":200},"data":{"result":0,"delta":"0.1","color":"43d8de","scale":["100","100"]}})",
    R"({"header":{"code":200},"data":{"result":"-1","msg":"no","history_list":[{"id":"1","time":"2026-01-01","score":"75","level":"9"}],"next":"1"}})",
    R"({"header":{"code":200},"data":{"report":[{"item_id":"-1","record":"12","score":"","level":"-3"}],"item_list":null}})",
};

class TrainingReplyFuzz : public TrainingScreenTest { };

TEST_F(TrainingReplyFuzz, MutatedRepliesNeverCrashTheTrainingHandlers)
{
    auto graded = std::make_shared<SportRecodViewController>();
    graded->item_idPar = "12";
    graded->loadViewIfNeeded();
    auto height = std::make_shared<SportRecod_WHViewController>();
    height->item_idPar = "2";
    height->loadViewIfNeeded();
    settle();
    // Built without its observer and first request, so the fuzzing sends nothing.
    auto plan = std::make_shared<PersonIPlanView>(sf::CGRect { 0, 0, 375, 554 });
    plan->CreatTableview(plan->frame());
    auto history = SportHistoryView::initWithFrame({ 0, 0, 375, 603 });
    history->itemStr = "12";
    // Plan fetches posted by accepted tables and commits are not under test here.
    history->ZXTableView->setRefreshHeader(nullptr);

    int handled = 0;
    std::mt19937 random(777);
    for (int round = 0; round < 1500; ++round) {
        std::string body = kSeeds[random() % std::size(kSeeds)];
        mutateReply(body, static_cast<int>(random() % 5), random);
        sf::HttpResponse response { 200, "application/json", body, 0 };
        Value raw;
        if (NetWorkHepler::readReply(response, raw) != 0)
            continue;
        const Value reply = NetWorkHepler::requestFinished(raw, "u", Value());
        ++handled;

        plan->trainingReplied(reply);
        plan->layoutIfNeeded();
        graded->oilTableReplied(reply);
        height->oilTableReplied(reply);
        // The screens are loaded off the window, 1500 rounds apiece: their step actions are
        // called, as a finger on the plus and minus buttons would.
        for (int i = 0; i < 3; ++i) {
            graded->addBtnAciont();
            height->reduceBtnAciont();
        }
        ASSERT_TRUE(std::isfinite(graded->bigDashBoardView->angle())) << body;
        ASSERT_TRUE(std::isfinite(height->bigDashBoardView->angle())) << body;
        graded->commitReplied(reply);
        height->commitReplied(reply);
        history->historyReplied(reply);
        history->layoutIfNeeded();
        history->deleteReplied(reply, history->ReMenZiXunArr.at(0), 0);

        const Value result = reply["VisitorResult"];
        const Value rows[] = { result["report"].at(0), result["history_list"].at(0), result };
        for (const auto& row : rows) {
            auto cell = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
            cell->fillReportRow(row, row);
            cell->fillDoneRow(row, result);
            cell->fillMakeUpRow(row);
        }
        sf::ProgressHUD::dismiss();
        sf::RunLoop::main().advance(0.02);
    }
    EXPECT_GT(handled, 300);
}

} // namespace
