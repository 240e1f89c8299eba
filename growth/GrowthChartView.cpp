/*
 * Builds a growth chart that fills itself from a server reply. setUp adds the title and the detail
 * button, then posts the request. The reply handler stores the "y" ticks and the "x" rows, adds
 * the kind's extra top tick, and either draws or calls showNoData. creatLineView first removes
 * every view tracked in m_plotViews. It then builds a ChartScale from the ticks and lays out a
 * scrolling banded plot, the axes, the tick labels, a date strip that follows the plot's
 * scrolling, the two lines and the legend.
 */
#include "growth/GrowthChartView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "network/NetworkService.h"
#include "ui/graphics/CGGeometryText.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

// The plot's origin in this view. Tick labels and axes are placed from it, and kLegendY is where
// the date strip ends: 252 + 30 = 282.
constexpr sf::CGFloat kPlotX = 50;
constexpr sf::CGFloat kPlotY = 89;
constexpr sf::CGFloat kLegendY = 282;

// A mutable copy of an array member, at most limit long; an empty array for anything else.
sf::Value arrayCopy(const sf::Value& value, std::size_t limit)
{
    sf::Value copy = sf::Value::array();
    // isArray is checked in the loop condition, so a non-array copies nothing. The limit caps the
    // copy, so 500 ticks with a limit of 200 keep the first 200.
    for (std::size_t i = 0; i < value.count() && i < limit && value.isArray(); ++i)
        copy.append(value[i]);
    return copy;
}

std::shared_ptr<sf::UILabel> greyLabel(const sf::CGRect& frame, const std::string& text, sf::CGFloat fontSize)
{
    auto label = std::make_shared<sf::UILabel>(frame);
    label->setText(text);
    label->setFont(sf::UIFont::systemFontOfSize(fontSize));
    label->setTextColor(AppColors::hint());
    return label;
}

} // namespace

// All horizontal layout uses the main screen's width, not this view's frame.
sf::CGFloat GrowthChartView::screenWidth() const
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

void GrowthChartView::setUp(sf::Value vDataArr, sf::Value hDataArr)
{
    // The sample lists are kept but never drawn: only a reply leads to drawing.
    verticalAxisArr = arrayCopy(vDataArr, kMaxTicks);
    horizontalAxisAxisArr = arrayCopy(hDataArr, kMaxRows);
    const sf::CGFloat w = screenWidth();

    auto title = std::make_shared<sf::UILabel>(sf::CGRect { 25, 42, w, 14 });
    title->setText(titleText());
    title->setTextColor(AppColors::hint());
    addSubview(title);

    const sf::CGFloat t = PreHelper::CalculationLbWidthSizefor(titleText(), 12, 0, w).width;
    m_detailBt = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
    // The button is right-aligned 25 points from the screen edge. With w = 375 and t = 60, x =
    // 290, so it ends at 350.
    m_detailBt->setFrame({ w - t - 25, 42, t, 12 });
    m_detailBt->setBackgroundColor(sf::UIColor::clearColor());
    m_detailBt->setTitle("查看详情", sf::UIControlStateNormal);
    m_detailBt->setTitleColor(AppColors::accent(), sf::UIControlStateNormal);
    m_detailBt->titleLabel().setFont(sf::UIFont::systemFontOfSize(12));
    m_detailBt->addTarget(this, &GrowthChartView::detailsBtAciton, sf::UIControlEventTouchUpInside);
    addSubview(m_detailBt);

    // The request goes out last, so the title and button are already present whenever the reply
    // arrives.
    getRequstDateFromSever();
}

void GrowthChartView::getRequstDateFromSever()
{
    // The reply block captures this shared handle rather than the bare this pointer.
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "get_child_xeight", sf::Value::dictionary({ { "item", item() } }), sf::Value(),
        [self](const sf::Value& reply) { self->xeightReplied(reply); });
}

void GrowthChartView::xeightReplied(const sf::Value& reply)
{
    auto r = ServiceReply::received(reply);
    // The message of an accepted reply is not shown.
    if (!r.showOutcome(ServiceReply::AcceptedMessage::Hidden))
        return;
    requstDateDic = r.result().shallowCopy();
    verticalAxisArr = arrayCopy(r.result()["y"], kMaxTicks);
    const std::size_t ticks = verticalAxisArr.count();
    // The extra tick needs at least three ticks and is derived from the last two. For ticks 90,
    // 100, 110, the hook gets 100 and 110. Up to kMaxTicks + 1 ticks can result.
    if (ticks >= 3)
        verticalAxisArr.append(extraTopTick(verticalAxisArr[ticks - 2], verticalAxisArr[ticks - 1]));
    horizontalAxisAxisArr = arrayCopy(r.result()["x"], kMaxRows);
    // Drawing needs both lists to be non-empty. Otherwise showNoData runs, and it can run again on
    // every later empty reply.
    if (verticalAxisArr.count() > 0 && horizontalAxisAxisArr.count() > 0)
        creatLineView();
    else
        showNoData();
}

// Only views added through addPlotView are removed, so the title and the detail button survive.
// The grid and lines live inside curveView and leave with it.
void GrowthChartView::clearPlot()
{
    for (auto& view : m_plotViews)
        view->removeFromSuperview();
    m_plotViews.clear();
    m_grid.reset();
    m_lines.clear();
    m_tickLabels.clear();
    m_dateLabels.clear();
    curveView.reset();
    bottomScr.reset();
    m_scale.reset();
}

// Every plot view must pass through here, or a second reply would leave it on screen.
void GrowthChartView::addPlotView(const std::shared_ptr<sf::UIView>& view)
{
    addSubview(view);
    m_plotViews.push_back(view);
}

void GrowthChartView::creatLineView()
{
    // The hook runs before anything is built, so a kind can take down its no-data label first.
    willCreateLines();
    clearPlot();
    const sf::CGFloat w = screenWidth();
    const std::size_t rows = horizontalAxisAxisArr.count();
    // The plot scrolls when this width exceeds the visible w - 75.
    const sf::CGFloat contentWidth = ChartScale::kColumnWidth * static_cast<sf::CGFloat>(rows);

    curveView = std::make_shared<sf::UIScrollView>(sf::CGRect { kPlotX, kPlotY, w - 75, ChartScale::kPlotHeight });
    curveView->setBackgroundColor(sf::UIColor::whiteColor());
    curveView->setBounces(false);
    curveView->setContentSize({ contentWidth, ChartScale::kPlotHeight });
    curveView->setDelegate(sf::sharedFrom(this));

    m_scale = ChartScale::fromTicks(verticalAxisArr);
    // Without a scale nothing is drawn; curveView is dropped, so drawFoldLineView returns at once.
    if (!m_scale) {
        curveView.reset();
        return;
    }
    const ChartScale& scale = *m_scale;
    const std::size_t ticks = verticalAxisArr.count();

    // Every tick but the first tops a band one step (the last two ticks apart) high.
    const double step = verticalAxisArr[ticks - 1].doubleValue() - verticalAxisArr[ticks - 2].doubleValue();
    std::vector<sf::CGFloat> bandTops;
    for (std::size_t k = 1; k < ticks; ++k)
        bandTops.push_back(scale.y(verticalAxisArr[k].doubleValue()).value_or(0));
    m_grid = std::make_shared<ChartGridView>(sf::CGRect { 0, 0, contentWidth, ChartScale::kPlotHeight }, rows,
        std::move(bandTops), scale.height(step) - bandGap());
    curveView->addSubview(m_grid);

    addPlotView(curveView);
    auto valueAxis = std::make_shared<sf::UIView>(sf::CGRect { kPlotX, 74, 1, 178 });
    valueAxis->setBackgroundColor(AppColors::hint());
    addPlotView(valueAxis);
    auto dateAxis = std::make_shared<sf::UIView>(sf::CGRect { kPlotX, 251, w - 75, 1 });
    dateAxis->setBackgroundColor(AppColors::hint());
    addPlotView(dateAxis);

    for (std::size_t k = 0; k < ticks; ++k) {
        auto y = scale.y(verticalAxisArr[k].doubleValue());
        if (!y)
            continue;
        // The label's top sits 3 points above the tick's line (86 versus kPlotY 89), so the
        // 9-point text straddles it.
        auto label = greyLabel({ 23, 86 + *y, 29, 9 }, verticalAxisArr[k].description(), 9);
        addPlotView(label);
        m_tickLabels.push_back(label);
    }

    bottomScr = std::make_shared<sf::UIScrollView>(sf::CGRect { kPlotX, 252, w - 75, 30 });
    bottomScr->setBackgroundColor(sf::UIColor::clearColor());
    // The strip takes no touches; it moves only through scrollViewDidScroll.
    bottomScr->setUserInteractionEnabled(false);
    bottomScr->setShowsHorizontalScrollIndicator(false);
    bottomScr->setContentSize({ contentWidth, 30 });
    for (std::size_t j = 0; j < rows; ++j) {
        auto label = greyLabel({ ChartScale::kColumnWidth * static_cast<sf::CGFloat>(j), 0, ChartScale::kColumnWidth, 30 },
            horizontalAxisAxisArr[j]["ds"].description(), 7);
        label->setTextAlignment(sf::NSTextAlignment::Center);
        bottomScr->addSubview(label);
        m_dateLabels.push_back(label);
    }
    addPlotView(bottomScr);

    // The average line is added first, so the child's line and markers lie above it.
    drawFoldLineView("avg", AppColors::averageLine());
    drawFoldLineView("score", AppColors::accent());
    Legend();
}

void GrowthChartView::drawFoldLineView(const std::string& member, const sf::UIColor& color)
{
    // A reply without a usable scale leaves nothing to draw into.
    if (!curveView || !m_scale)
        return;
    auto line = std::make_shared<LineController>(sf::CGRect { 0, 0, curveView->contentSize().width, ChartScale::kPlotHeight });
    line->setBfColor(color);
    sf::Value points = sf::Value::array();
    sf::Value prices = sf::Value::array();
    for (std::size_t i = 0; i < horizontalAxisAxisArr.count(); ++i) {
        const sf::Value value = horizontalAxisAxisArr[i][member];
        const double v = value.doubleValue();
        // A value of -1 means no measurement. Point and text are skipped together, so points and
        // prices stay paired and the line joins the neighbouring points.
        if (v == -1)
            continue;
        auto y = m_scale->y(v);
        if (!y)
            continue;
        // x follows the row index, so a skipped row leaves a horizontal gap.
        points.append(sf::NSStringFromCGPoint({ ChartScale::pointX(i), *y }));
        prices.append(value.description());
    }
    line->setPoints(points);
    line->setPricesArr(prices);
    curveView->addSubview(line);
    m_lines.push_back(line);
}

// Lays out right to left from w - 25. Each swatch is 30 wide, with 10-point gaps. With w = 375 and
// a child label 56 wide, the label starts at 294, its swatch spans 254 to 284, and the regional
// label ends at 244.
void GrowthChartView::Legend()
{
    const sf::CGFloat w = screenWidth();
    const sf::UIFont font = sf::UIFont::systemFontOfSize(14);
    auto legendLabel = [&](const std::string& text, sf::CGFloat rightEdge) {
        const sf::CGFloat width = PreHelper::CalculationLbHeightSizefor(text, font, w).width;
        auto label = greyLabel({ rightEdge - width, kLegendY, width, 30 }, text, 14);
        label->setTextAlignment(sf::NSTextAlignment::Right);
        addPlotView(label);
        return label;
    };
    auto swatch = [&](sf::CGFloat x, const sf::UIColor& color) {
        auto view = std::make_shared<sf::UIView>(sf::CGRect { x, kLegendY + 14, 30, 2 });
        view->setBackgroundColor(color);
        addPlotView(view);
        return view;
    };
    auto child = legendLabel(childLegendText(), w - 25);
    auto childSwatch = swatch(child->frame().origin.x - 40, AppColors::accent());
    auto regional = legendLabel("地区平均线", childSwatch->frame().origin.x - 10);
    swatch(regional->frame().origin.x - 40, AppColors::averageLine());
}

void GrowthChartView::scrollViewDidScroll(sf::UIScrollView& scrollView)
{
    // Only the plot's scrolling moves the date strip, and only horizontally.
    if (bottomScr && &scrollView == curveView.get())
        bottomScr->setContentOffset({ scrollView.contentOffset().x, 0 });
}
