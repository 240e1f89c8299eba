#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "ui/graphics/SubtreeRaster.h"
#include "ui/graphics/UIColor.h"
#include "ui/view/UIView.h"

// The graded 270-degree result dial: coloured grade bands with white tick gaps, a grade word
// beside each band, value labels inside the ring, grey inner rings with a centre disc, a
// progress arc and a needle. It draws what its properties hold and owns no data of its own.
//
// Sweep degrees run from 0 (lower left) through 135 (straight up) to 270 (lower right); a sweep
// position a lies at the screen angle 135 + a, clockwise with y growing downwards.
class DashboardView : public sf::UIView {
public:
    using UIView::UIView;

    // Type 1 is the four-band placeholder both result-entry screens start from.
    static std::shared_ptr<DashboardView> initWithFrame(const sf::CGRect& frame, std::int32_t SportType);
    // A single-band dial; the dictionary is not read.
    static std::shared_ptr<DashboardView> initWithFrame(const sf::CGRect& frame, const sf::Value& infoDic);

    // Points the needle and the progress arc at a sweep angle, or turns them further.
    void updatPointerforTagAng(float angle);
    void updatPointer(float delta);

    // Properties; each setter marks what it changes (the needle's disc for the angle, the whole
    // dial otherwise). The arrays are shared mutable containers the owner may change in place
    // before asking for a redraw.
    std::int32_t spaceCont() const { return m_spaceCont; }
    void setSpaceCont(std::int32_t count);
    float angle() const { return m_angle; }
    void setAngle(float angle);
    // Bands: two-element arrays [start, end] in sweep degrees, numbers or numeric texts.
    const sf::Value& rangArr() const { return m_rangArr; }
    void setRangArr(sf::Value bands);
    std::vector<sf::UIColor>& rangColorArr() { return m_rangColorArr; }
    const std::vector<sf::UIColor>& rangColorArr() const { return m_rangColorArr; }
    void setRangColorArr(std::vector<sf::UIColor> colors);
    const sf::Value& showVuleArr() const { return m_showVuleArr; }
    void setShowVuleArr(sf::Value labels);
    const sf::Value& levelArr() const { return m_levelArr; }
    void setLevelArr(sf::Value words);
    const std::string& item_idPar() const { return m_item_idPar; }
    void setItem_idPar(std::string item);

    // The square that holds the progress arc and the needle at any angle: all a turn changes.
    sf::CGRect pointerRect() const;

    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    std::string className() const override { return "DashboardView"; }

    // The colour of the progress arc at a sweep angle: the first band holding it, else the last band.
    sf::UIColor progressColor(float angle) const;
    // The screen angle (degrees) of value label i of n.
    float labelAngle(std::size_t index, std::size_t count) const;
    // How many times the still part of the dial was drawn (it is kept between frames).
    int staticRenderCount() const { return m_staticLayer.draws(); }

private:
    void setUpBackground();
    // The still part: bands with their words, ticks, value labels and inner rings.
    void drawStaticParts(sf::CGContext& context) const;
    std::string staticKey() const;

    void drawBands(sf::CGContext& context) const;
    void creatSpaceLine(sf::CGContext& context) const;
    void creatSamllArc(sf::CGContext& context) const;
    void creatscaleLineArc(sf::CGContext& context, float angle) const;
    void creatPointer(sf::CGContext& context, float angle) const;

    std::int32_t m_spaceCont { 0 };
    float m_angle { 0 };
    sf::Value m_rangArr;
    std::vector<sf::UIColor> m_rangColorArr;
    sf::Value m_showVuleArr;
    sf::Value m_levelArr;
    std::string m_item_idPar;

    // The still part as device pixels, drawn again when its key changes.
    sf::SubtreeRaster m_staticLayer;
    std::string m_staticKey;
};
