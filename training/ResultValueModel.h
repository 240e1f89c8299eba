#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "ui/graphics/UIColor.h"

// The value arithmetic behind the result dial: turns a "get_oil_table" result into the dial's
// arrays and the value range, steps the value with the plus and minus buttons, takes over the
// cached last value and gives the texts to send. It holds no view: every operation that may turn
// the needle answers the sweep angle to send to the dial, or nothing when the needle stays.
//
// The arithmetic is single precision on purpose; the screens' range checks and texts depend on it.
class ResultValueModel {
public:
    // SingleBand: height and weight (a "scale" list over one band).
    // Graded: every other item ("oil_list" entries, one band each).
    enum class Variant { SingleBand,
        Graded };

    using Needle = std::optional<float>;

    ResultValueModel(Variant variant, std::string item_idPar);

    // Loads the Result object of "get_oil_table", then takes over the cached text.
    Needle loadTable(const sf::Value& result, const sf::Value& cachedText);
    // Takes over the last value cached for this child and item; a blank text changes nothing.
    Needle loadLastSportDate(const sf::Value& cachedText);

    // One step up or down.
    Needle addBtnAciont();
    Needle reduceBtnAciont();

    // Return key on the value field: the graded variant holds the text to the table's range.
    bool textFieldShouldReturn();

    // Graded lookups over the received "oil_list".
    double getDelta(double value) const;
    float getrangAng(float value) const;

    // The "score" to send, and the text to cache once the result was recorded.
    std::string scoreText() const;
    std::string cachedTextAfterCommit() const;

    // "%0.1f" of a value, as the value field and the score show it.
    static std::string text(float value);

    Variant variant() const { return m_variant; }
    const std::string& item_idPar() const { return m_item_idPar; }
    const std::string& valueText() const { return m_valueText; }

    float dx() const { return m_dx; }
    float startVule() const { return m_startVule; }
    float endVule() const { return m_endVule; }
    float exStartVule() const { return m_exStartVule; }
    float exEndVule() const { return m_exEndVule; }
    float offsetVule() const { return m_offsetVule; }

    // The dial's arrays: bands as ["%lf", "%lf"] texts, one colour per band, value labels and
    // grade words as received. The containers are replaced on each load.
    const sf::Value& rangArr() const { return m_rangArr; }
    const std::vector<sf::UIColor>& rangColorArr() const { return m_rangColorArr; }
    const sf::Value& showVuleArr() const { return m_showVuleArr; }
    const sf::Value& levelArr() const { return m_levelArr; }

private:
    void loadSingleBand(const sf::Value& result);
    void loadGraded(const sf::Value& result);
    void readDelta(const sf::Value& delta);
    void extendStart();

    // The needle angle of a value; not finite when the table's first and last values are equal.
    float angleOf(float value) const;
    // The value text as the field shows it: minutes and seconds for the time items.
    std::string shown(const std::string& text) const;
    bool isTimeItem() const;

    Variant m_variant;
    std::string m_item_idPar;
    std::string m_valueText { "135" };

    float m_dx { 0.1f };
    float m_startVule { 0 };
    float m_endVule { 0 };
    float m_exStartVule { 0 };
    float m_exEndVule { 0 };
    float m_offsetVule { 0 };

    sf::Value m_rangArr { sf::Value::array() };
    std::vector<sf::UIColor> m_rangColorArr;
    sf::Value m_showVuleArr { sf::Value::array() };
    sf::Value m_levelArr { sf::Value::array() };
    sf::Value m_oilList { sf::Value::array() };
};
