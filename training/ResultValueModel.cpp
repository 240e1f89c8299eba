/*
 * Turns a dial table reply into band texts, colours, grade words and a value range, then moves a
 * single-precision value through an extended range and answers the needle angle for each change.
 * loadTable empties the dial arrays, reads the step and fills either one band or one band per
 * "oil_list" entry, and only then takes over the cached text, because that needs the range. The
 * step buttons and the return key then read and write the shared m_offsetVule and m_valueText.
 * angleOf maps m_startVule..m_endVule linearly onto 0..270 degrees.
 */
#include "training/ResultValueModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"

namespace {

// "%lf" of a band edge, the form the dial's band texts take.
std::string longFloatText(float value)
{
    char buffer[64];
    // "%lf" prints like "%f", with six decimals, so 270 becomes "270.000000".
    std::snprintf(buffer, sizeof buffer, "%lf", static_cast<double>(value));
    return buffer;
}

// A member as the dial stores it: a scalar as it came, a missing one as the empty text so that
// the arrays stay one entry per band.
sf::Value asReceived(const sf::Value& member)
{
    if (member.isNone() || member.isNull())
        return "";
    return member;
}

// Only a finite angle may reach the needle; a table whose ends are equal gives none.
ResultValueModel::Needle finiteNeedle(float angle)
{
    if (!std::isfinite(angle))
        return std::nullopt;
    return angle;
}

} // namespace

ResultValueModel::ResultValueModel(Variant variant, std::string item_idPar)
    : m_variant(variant)
    , m_item_idPar(std::move(item_idPar))
{
}

// Rounds to one decimal, so 3.14159 gives "3.1".
std::string ResultValueModel::text(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.1f", static_cast<double>(value));
    return buffer;
}

ResultValueModel::Needle ResultValueModel::loadTable(const sf::Value& result, const sf::Value& cachedText)
{
    // The dial containers are emptied so a second load does not append to the first table's bands.
    m_rangArr = sf::Value::array();
    m_rangColorArr.clear();
    m_showVuleArr = sf::Value::array();
    m_levelArr = sf::Value::array();
    // readDelta keeps the current step for any text other than "0.1" or "1", so the default 0.1 or
    // the previous table's step stays.
    readDelta(result["delta"]);
    if (m_variant == Variant::SingleBand)
        loadSingleBand(result);
    else
        loadGraded(result);
    // The cached text comes last because its range test needs the extended ends set above.
    return loadLastSportDate(cachedText);
}

void ResultValueModel::readDelta(const sf::Value& delta)
{
    // A non-string delta is compared by its description text.
    std::string text = delta.isString() ? delta.string() : delta.description();
    if (text == "0.1")
        m_dx = 0.1f;
    else if (text == "1")
        m_dx = 1;
}

void ResultValueModel::extendStart()
{
    // Must run after m_startVule is set. A negative start moves down by half and a positive start
    // halves: -10 gives -15, 40 gives 20, and 0 stays 0.
    m_exStartVule = m_startVule < 0 ? m_startVule * 1.5f : m_startVule * 0.5f;
}

void ResultValueModel::loadSingleBand(const sf::Value& result)
{
    m_rangColorArr.push_back(PreHelper::colorWithHexString(result["color"].description()));

    sf::Value scale = result["scale"];
    m_showVuleArr = scale.isArray() ? scale : sf::Value::array();
    // An empty scale reads as absent first and last entries: zero, and an empty value text.
    sf::Value first = m_showVuleArr.empty() ? sf::Value() : m_showVuleArr.at(0);
    sf::Value last = m_showVuleArr.empty() ? sf::Value() : m_showVuleArr.at(m_showVuleArr.count() - 1);
    m_startVule = first.floatValue();
    m_endVule = last.floatValue();

    // The top is extended by half, so an end of 200 lets the value reach 300.
    m_exEndVule = m_endVule * 1.5f;
    extendStart();

    m_offsetVule = m_startVule;
    // The field shows the first entry's own description, not the one-decimal text.
    m_valueText = first.description();

    m_levelArr = sf::Value::array({ "" });
    // One empty grade word and a single band covering the whole sweep, from "0.000000" to
    // "270.000000".
    m_rangArr.append(sf::Value::array({ longFloatText(0), longFloatText(270) }));
}

void ResultValueModel::loadGraded(const sf::Value& result)
{
    sf::Value list = result["oil_list"];
    // Kept whole, because getDelta and getrangAng search it after loading.
    m_oilList = list.isArray() ? list : sf::Value::array();

    const std::size_t count = m_oilList.count();
    float sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sf::Value entry = m_oilList.at(i);
        m_rangColorArr.push_back(PreHelper::colorWithHexString(entry["color"].description()));
        m_levelArr.append(asReceived(entry["level"]));
        m_showVuleArr.append(asReceived(entry["record"]));

        // The share is scaled in double and kept in single precision.
        float width = static_cast<float>(static_cast<double>(entry["angle"].floatValue()) * 0.01 * 270);
        if (i == 0) {
            m_startVule = entry["record"].floatValue();
            m_valueText = text(m_startVule);
            // The offset is read back from the rounded text, so it equals what the field shows: a
            // record of 12.34 gives "12.3" and then 12.3.
            m_offsetVule = sf::Value(m_valueText).floatValue();
        }
        // With a single entry, start and end are the same record, and angleOf then has no finite
        // angle.
        if (i + 1 == count)
            m_endVule = entry["record"].floatValue();

        // Bands follow one another: widths 67.5 and 135 give [0, 67.5] and [67.5, 202.5].
        m_rangArr.append(sf::Value::array({ longFloatText(sum), longFloatText(sum + width) }));
        sum = sum + width;
    }

    // The graded top of the range is a whole number, rounded down.
    m_exEndVule = sf::Value(PreHelper::notRounding(m_endVule * 1.5f, 0)).floatValue();
    extendStart();
}

ResultValueModel::Needle ResultValueModel::loadLastSportDate(const sf::Value& cachedText)
{
    // A blank text leaves the loaded value and text as they are.
    if (PreHelper::isBlankString(cachedText))
        return std::nullopt;

    float value = cachedText.floatValue();
    // The offset takes the cached value even outside the extended range; only the text waits for
    // the range test.
    m_offsetVule = value;
    const bool inside = m_exStartVule <= value && value <= m_exEndVule;
    if (inside)
        m_valueText = shown(text(value));
    // Only the graded dial drops an out-of-range value; the single-band dial clamps it to an end
    // of the sweep.
    if (m_variant == Variant::Graded && !inside)
        return std::nullopt;

    // With start 100 and end 200, a value of 250 gives 405 and is clamped to 270. A NaN fails both
    // tests and reaches finiteNeedle, which gives no needle.
    float angle = angleOf(value);
    if (angle > 270)
        return 270.0f;
    if (angle < 0)
        return 0.0f;
    return finiteNeedle(angle);
}

ResultValueModel::Needle ResultValueModel::addBtnAciont()
{
    if (m_variant == Variant::SingleBand) {
        // The single-band plus starts from the field's text and lets the value pass the top.
        float value = sf::Value(m_valueText).floatValue();
        // Stops only once the typed value reaches the extended top. The offset may pass it by one
        // step while the text is capped: 299.95 with a step of 0.1 gives an offset near 300.05 and
        // "300.0".
        if (!(value < m_exEndVule))
            return std::nullopt;
        m_offsetVule = value + m_dx;
        m_valueText = text(std::min(value + m_dx, m_exEndVule));
        // The needle moves only inside the table's own ends, not the extended ones.
        if (m_startVule <= m_offsetVule && m_offsetVule <= m_endVule)
            return finiteNeedle(angleOf(m_offsetVule));
        return std::nullopt;
    }

    if (!(m_offsetVule < m_exEndVule))
        return std::nullopt;
    // Steps from the offset, not the text, and the result never exceeds the extended top.
    m_offsetVule = std::min(m_offsetVule + m_dx, m_exEndVule);
    m_valueText = shown(text(m_offsetVule));
    // The slack above 270 lets accumulated steps still reach the end of the sweep.
    float angle = angleOf(m_offsetVule);
    if (angle >= 0 && static_cast<double>(angle) <= 270.01)
        return angle;
    return std::nullopt;
}

ResultValueModel::Needle ResultValueModel::reduceBtnAciont()
{
    if (m_variant == Variant::SingleBand) {
        // At least one full step above the extended bottom is needed to move down.
        if (!(m_offsetVule - m_exStartVule >= m_dx))
            return std::nullopt;
        float next = m_offsetVule - m_dx;
        // Less than a step above the bottom snaps to the bottom.
        if (next - m_exStartVule < m_dx)
            next = m_exStartVule;
        m_offsetVule = next;
        m_valueText = text(next);
        if (m_startVule <= next && next <= m_endVule)
            return finiteNeedle(angleOf(next));
        return std::nullopt;
    }

    if (!(m_offsetVule > m_exStartVule))
        return std::nullopt;
    // Steps from the offset and never goes below the extended bottom.
    m_offsetVule = std::max(m_offsetVule - m_dx, m_exStartVule);
    m_valueText = shown(text(m_offsetVule));
    if (m_offsetVule <= m_startVule)
        return 0.0f;
    float angle = angleOf(m_offsetVule);
    if (angle >= 0 && angle <= 270)
        return angle;
    return std::nullopt;
}

bool ResultValueModel::textFieldShouldReturn()
{
    if (m_variant == Variant::Graded) {
        float value = sf::Value(m_valueText).floatValue();
        // The text is held to the table's ends, not the extended ones; the offset is left
        // unchanged. The single-band text stays as typed.
        if (value < m_startVule)
            m_valueText = text(m_startVule);
        else if (value > m_endVule)
            m_valueText = text(m_endVule);
    }
    return true;
}

double ResultValueModel::getDelta(double value) const
{
    // Finds the pair whose records bracket the value, with the upper record excluded, and uses the
    // upper entry's "delta". A nonzero distance from the start that is below that step is answered
    // instead. The answer is rounded to two decimals through text. With records 10 and 20, an
    // upper delta of 5 and a start of 10, a value of 12 gives 2 and a value of 10 gives 5. With
    // fewer than two entries, or no bracket, the answer is 0.
    for (std::size_t i = 0; i + 1 < m_oilList.count(); ++i) {
        sf::Value lower = m_oilList.at(i);
        sf::Value upper = m_oilList.at(i + 1);
        if (!(lower["record"].floatValue() <= value && value < upper["record"].floatValue()))
            continue;
        double step = upper["delta"].floatValue();
        double distance = value - m_startVule;
        double answer = distance != 0 && distance < step ? distance : step;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", answer);
        return sf::Value(buffer).doubleValue();
    }
    return 0;
}

float ResultValueModel::getrangAng(float value) const
{
    // Answers the upper entry's "angle" of the bracketing pair, or 0 when no pair brackets the
    // value.
    for (std::size_t i = 0; i + 1 < m_oilList.count(); ++i) {
        sf::Value lower = m_oilList.at(i);
        sf::Value upper = m_oilList.at(i + 1);
        if (lower["record"].floatValue() <= value && value < upper["record"].floatValue())
            return upper["angle"].floatValue();
    }
    return 0;
}

std::string ResultValueModel::scoreText() const
{
    // The single-band score is the typed text, reformatted. The graded score is the offset as a
    // number, even where the field shows a time form.
    if (m_variant == Variant::SingleBand)
        return text(sf::Value(m_valueText).floatValue());
    return text(m_offsetVule);
}

std::string ResultValueModel::cachedTextAfterCommit() const
{
    return m_variant == Variant::SingleBand ? m_valueText : scoreText();
}

float ResultValueModel::angleOf(float value) const
{
    // A table without extent has no angle for any value; the needle then stays.
    if (m_endVule == m_startVule)
        return std::numeric_limits<float>::quiet_NaN();
    // With start 10 and end 20, a value of 15 gives 135.
    return (value - m_startVule) * 270.0f / (m_endVule - m_startVule);
}

bool ResultValueModel::isTimeItem() const
{
    return m_item_idPar == "9" || m_item_idPar == "12" || m_item_idPar == "13";
}

std::string ResultValueModel::shown(const std::string& valueText) const
{
    // Only the three ids in isTimeItem get the handerData form; any other item keeps the
    // one-decimal text.
    return isTimeItem() ? PreHelper::handerData(sf::Value(valueText)) : valueText;
}
