/*
 * Sets up the dial's bands, colours, tick count and labels, and redraws when they change.
 * initWithFrame fills the properties for a sport type, and each setter stores its value and marks
 * the view dirty. drawRect copies the still part from m_staticLayer, drawing it again only when
 * staticKey changes, then draws the progress arc and needle on every pass. Angle changes mark only
 * pointerRect.
 */
#include "training/DashboardView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"

namespace {

// The seven value labels a dial shows before its table arrives.
sf::Value placeholderLabels()
{
    return sf::Value::array({ "01:00", "01:20", "01:40", "01:60", "01:80", "02:00", "0:20" });
}

sf::Value band(int start, int end)
{
    return sf::Value::array({ start, end });
}

// Keeps the given order, so colour i goes with band i.
std::vector<sf::UIColor> colors(std::initializer_list<const char*> hexTexts)
{
    std::vector<sf::UIColor> out;
    for (const char* hex : hexTexts)
        out.push_back(PreHelper::colorWithHexString(hex));
    return out;
}

} // namespace

std::shared_ptr<DashboardView> DashboardView::initWithFrame(const sf::CGRect& frame, std::int32_t SportType)
{
    auto view = std::make_shared<DashboardView>(frame);
    view->setUpBackground();
    switch (SportType) {
    case 1:
        view->m_rangArr = sf::Value::array({ band(0, 45), band(45, 100), band(100, 160), band(160, 270) });
        view->m_rangColorArr = colors({ "ff7e78", "fccc5e", "6de58e", "55b7f6" });
        break;
    case 0:
    case 4:
        view->m_rangArr = sf::Value::array({ band(0, 270) });
        view->m_rangColorArr = { AppColors::accent() };
        break;
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        view->m_rangArr = sf::Value::array({ band(135, 45) });
        view->m_rangColorArr = { AppColors::accent() };
        break;
    // Any other type keeps m_rangArr empty and sets no colours, so no bands are drawn and
    // progressColor falls back to the accent.
    default:
        break;
    }
    // Types 0 to 7 get 36 tick intervals and the seven placeholder labels; any other type gets 10
    // intervals and no labels.
    if (SportType >= 0 && SportType <= 7) {
        view->m_spaceCont = 36;
        view->m_showVuleArr = placeholderLabels();
    } else {
        view->m_spaceCont = 10;
    }
    // These are five empty words, and drawTextOnRay skips empty text, so no band words show until
    // setLevelArr supplies some.
    view->m_levelArr = sf::Value::array({ "", "", "", "", "" });
    return view;
}

std::shared_ptr<DashboardView> DashboardView::initWithFrame(const sf::CGRect& frame, const sf::Value&)
{
    auto view = std::make_shared<DashboardView>(frame);
    view->setUpBackground();
    view->m_spaceCont = 36;
    view->m_rangArr = sf::Value::array({ band(0, 270) });
    view->m_rangColorArr = { AppColors::accent() };
    view->m_showVuleArr = placeholderLabels();
    return view;
}

void DashboardView::setUpBackground()
{
    setBackgroundColor(sf::UIColor::clearColor());
    setClipsToBounds(true);
    m_angle = 0;
}

void DashboardView::updatPointerforTagAng(float angle)
{
    m_angle = angle;
    // Redraws on every call, even for the same angle; setAngle below skips a value that has not
    // changed.
    setNeedsDisplayInRect(pointerRect());
}

void DashboardView::updatPointer(float delta)
{
    m_angle += delta;
    setNeedsDisplayInRect(pointerRect());
}

void DashboardView::setAngle(float angle)
{
    if (m_angle == angle)
        return;
    m_angle = angle;
    setNeedsDisplayInRect(pointerRect());
}

void DashboardView::setSpaceCont(std::int32_t count)
{
    m_spaceCont = count;
    setNeedsDisplay();
}

void DashboardView::setRangArr(sf::Value bands)
{
    m_rangArr = std::move(bands);
    setNeedsDisplay();
}

void DashboardView::setRangColorArr(std::vector<sf::UIColor> colors)
{
    m_rangColorArr = std::move(colors);
    setNeedsDisplay();
}

void DashboardView::setShowVuleArr(sf::Value labels)
{
    m_showVuleArr = std::move(labels);
    setNeedsDisplay();
}

void DashboardView::setLevelArr(sf::Value words)
{
    m_levelArr = std::move(words);
    setNeedsDisplay();
}

void DashboardView::setItem_idPar(std::string item)
{
    m_item_idPar = std::move(item);
    setNeedsDisplay();
}

sf::UIColor DashboardView::progressColor(float angle) const
{
    // Example with the type 1 bands: 120 falls in [100, 160) and gives the third colour. 270
    // matches no band, because each end is exclusive, and gives the last band's colour. A band
    // without a colour gives the accent.
    const std::size_t bands = m_rangArr.count();
    auto colorOf = [&](std::size_t i) {
        return i < m_rangColorArr.size() ? m_rangColorArr[i] : AppColors::accent();
    };
    if (bands == 0)
        return AppColors::accent();
    for (std::size_t i = 0; i < bands; ++i) {
        sf::Value range = m_rangArr.at(i);
        if (range.at(0).floatValue() <= angle && angle < range.at(1).floatValue())
            return colorOf(i);
    }
    return colorOf(bands - 1);
}

float DashboardView::labelAngle(std::size_t index, std::size_t count) const
{
    // With one colour per band and one label per band, each label marks its band's end.
    if (m_rangColorArr.size() >= 2 && count == m_rangArr.count())
        return 135.0f + m_rangArr.at(index).at(1).floatValue();
    // This also covers zero labels, so count - 1 below never wraps.
    if (count <= 1)
        return 135.0f;
    // Whole degrees on purpose: the labels land where the integer spread puts them.
    auto step = static_cast<long long>(270 * index) / static_cast<long long>(count - 1);
    // Example for seven labels: index 1 gives 270 / 6 = 45, so 180 degrees; index 6 gives 270, so
    // 405, the lower right.
    return static_cast<float>(135 + step);
}

void DashboardView::drawRect(sf::CGContext& context, const sf::CGRect&)
{
    // A new key drops the kept pixels, so composite draws the still part again.
    if (std::string key = staticKey(); key != m_staticKey) {
        m_staticKey = std::move(key);
        m_staticLayer.invalidate();
    }
    // When the layer cannot composite, the still part is drawn straight into the context.
    if (!m_staticLayer.composite(context, { { 0, 0 }, bounds().size }, [this](sf::CGContext& c) { drawStaticParts(c); }))
        drawStaticParts(context);
    // Drawn after the still part so the arc and needle lie on top of it.
    creatscaleLineArc(context, m_angle);
    creatPointer(context, m_angle);
}

void DashboardView::drawStaticParts(sf::CGContext& context) const
{
    drawBands(context);
    creatSpaceLine(context);
    creatSamllArc(context);
}

std::string DashboardView::staticKey() const
{
    // The still part depends on nothing else; arrays changed in place show up here.
    sf::CGSize size = bounds().size;
    // m_angle is left out, so turning the needle never redraws the still part.
    std::string key = std::to_string(size.width) + "x" + std::to_string(size.height) + "|"
        + std::to_string(m_spaceCont) + "|" + m_item_idPar + "|" + m_rangArr.toJson() + "|"
        + m_showVuleArr.toJson() + "|" + m_levelArr.toJson() + "|";
    for (const sf::UIColor& color : m_rangColorArr)
        key += color.description();
    return key;
}
