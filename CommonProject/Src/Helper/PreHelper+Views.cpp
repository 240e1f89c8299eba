/*
 * Turns hex colour text into colours, draws one-pixel colour images, builds gradient layers,
 * measures text and runs two frame animations. colorWithHexString first trims and uppercases its
 * input with trimmedUpper, then reads three digit pairs with hexPair. Both animations hold their
 * view only weakly, so a view released during an animation is skipped.
 */
#include "CommonProject/Src/Helper/PreHelper+Views.h"

#include <cctype>

#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/text/UIFont.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIView.h"

namespace {

// Text that is all whitespace gives the empty text; any other text gives the run from its first to
// its last non-space character, uppercased byte by byte.
std::string trimmedUpper(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t\r\n\v\f");
    std::string result = text.substr(first, last - first + 1);
    for (auto& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// A pair of characters read as hex as far as its digits go.
unsigned hexPair(std::string_view pair)
{
    unsigned value = 0;
    for (char c : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            break;
        // Letters are read as 'A' to 'F', which matches because colorWithHexString passes
        // uppercased text. Reading stops at the first non-hex character, so "1G" gives 1 and "G1"
        // gives 0.
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
    }
    return value;
}

} // namespace

sf::UIColor PreHelper::colorWithHexString(const std::string& text)
{
    std::string hex = trimmedUpper(text);
    // Text shorter than six characters is refused before any prefix is removed. After "0X" or "#"
    // is stripped, exactly six characters must remain, so "#FFF" and "FF00001" both give the clear
    // colour.
    if (hex.size() < 6)
        return sf::UIColor::clearColor();
    if (hex.starts_with("0X"))
        hex.erase(0, 2);
    if (hex.starts_with("#"))
        hex.erase(0, 1);
    if (hex.size() != 6)
        return sf::UIColor::clearColor();
    // For "  #ff8800 " the digits are "FF8800", so red is 255/255 = 1, green is 136/255 ≈ 0.53 and
    // blue is 0, always at full opacity.
    std::string_view digits(hex);
    float r = static_cast<float>(hexPair(digits.substr(0, 2))) / 255.0f;
    float g = static_cast<float>(hexPair(digits.substr(2, 2))) / 255.0f;
    float b = static_cast<float>(hexPair(digits.substr(4, 2))) / 255.0f;
    return sf::UIColor::colorWithRed(r, g, b, 1);
}

std::shared_ptr<sf::UIImage> PreHelper::imageFromColor(const sf::UIColor& color)
{
    // The image is 1 × 1 point at scale 1, filled entirely with the colour.
    return sf::UIImage::imageWithSize({ 1, 1 }, 1, [&](sf::CGContext& context) {
        context.setFillColor(color);
        context.fillRect({ 0, 0, 1, 1 });
    });
}

std::shared_ptr<sf::CAGradientLayer> PreHelper::gradientLayerWithColors(const std::vector<sf::UIColor>& colors,
    const std::vector<sf::CGFloat>& locations,
    int direction)
{
    auto layer = sf::CAGradientLayer::layer();
    layer->setColors(colors);
    layer->setLocations(locations);
    switch (direction) {
    case 0:
        layer->setStartPoint({ 0, 0.5 });
        layer->setEndPoint({ 1, 0.5 });
        break;
    case 1:
        layer->setStartPoint({ 0.5, 0 });
        layer->setEndPoint({ 0.5, 1 });
        break;
    case 2:
        layer->setStartPoint({ 0, 1 });
        layer->setEndPoint({ 1, 0 });
        break;
    // Any other direction keeps the layer's own start and end points.
    default:
        break;
    }
    return layer;
}

sf::CGSize PreHelper::CalculationLbHeightSizefor(const std::string& text, const sf::UIFont& font, sf::CGFloat width)
{
    return sf::UIFont::measure(text, font, { width, 8000 }, true);
}

sf::CGSize PreHelper::CalculationLbWidthSizefor(const std::string& text, sf::CGFloat fontSize, int, sf::CGFloat width)
{
    return sf::UIFont::measure(text, sf::UIFont::systemFontOfSize(fontSize), { width, 2000 }, true);
}

void PreHelper::shakeViewHorizontal(const std::shared_ptr<sf::UIView>& view)
{
    if (!view)
        return;
    // The view jumps 5 points left first. The animation then swings it to 5 points right and back,
    // 0.07 seconds each way, three times, and the completion eases it back to the identity over
    // 0.5 seconds.
    view->setTransform(sf::CGAffineTransform::makeTranslation(-5, 0));
    std::weak_ptr<sf::UIView> weakView = view;
    sf::UIView::animateWithDuration(
        0.07, 0, sf::UIViewAnimationOptions::Repeat | sf::UIViewAnimationOptions::Autoreverse,
        [weakView] {
            sf::UIView::setAnimationRepeatCount(3);
            if (auto shaken = weakView.lock())
                shaken->setTransform(sf::CGAffineTransform::makeTranslation(5, 0));
        },
        [weakView](bool finished) {
            // When the shake did not finish, the view stays where it stopped and the return
            // animation never starts.
            if (!finished)
                return;
            sf::UIView::animateWithDuration(0.5, 0, sf::UIViewAnimationOptions::BeginFromCurrentState, [weakView] {
                if (auto shaken = weakView.lock())
                    shaken->setTransform(sf::CGAffineTransform::identity());
            });
        });
}

void PreHelper::MoveToCurrBtAmin(const std::shared_ptr<sf::UIView>& view, sf::CGFloat move, const std::string& direction)
{
    if (!view || (direction != "V" && direction != "H"))
        return;
    std::weak_ptr<sf::UIView> weakView = view;
    sf::UIView::animateWithDuration(0.5, 0, sf::UIViewAnimationOptions::CurveEaseInOut, [weakView, move, direction] {
        auto moved = weakView.lock();
        if (!moved)
            return;
        // The frame is read when the block runs and only the chosen origin coordinate is replaced,
        // so the size and the other coordinate are kept.
        sf::CGRect frame = moved->frame();
        if (direction == "V")
            frame.origin.y = move;
        else
            frame.origin.x = move;
        moved->setFrame(frame);
    });
}
