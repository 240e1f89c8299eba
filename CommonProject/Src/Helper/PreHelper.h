#pragma once

#include <ctime>
#include <optional>
#include <string>

#include <memory>
#include <vector>

#include "foundation/Value.h"
#include "network/BaseDataModel.h"
#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"
#include "ui/images/UIImage.h"
#include "ui/text/UIFont.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIView.h"

// Class operations that screens of every area share. No instances, no state.
class PreHelper {
public:
    PreHelper() = delete;

    // Parameter block, merge and digest.
    static BaseDataModel getAppBaseData();
    // Works on the caller's dictionary in place (a new one when none is given) and returns
    // a new cleaned copy: the merged parameters plus "digest".
    static sf::Value addParametersFromBaseModel(const BaseDataModel& model, sf::Value parameters);
    static std::string get_digest(const sf::Value& keys, const sf::Value& values);
    static std::string encodeStringUsingMd5(const std::string& text);
    static std::optional<std::string> getUUID();

    // Today's date: 0 year-month, 1 year-month-day, 2 with hours and minutes, 3 with seconds;
    // the empty text for any other form.
    static std::string getCurrentDateWithType(int type);
    static std::string getCurrentDateWithType(int type, std::time_t at);

    // Cleaning: containers rebuilt as new mutable ones, null as "", numbers as decimal text.
    static sf::Value convertNullObject(const sf::Value& value);
    static sf::Value convertNullDictionary(const sf::Value& dictionary);
    static sf::Value convertNullArray(const sf::Value& array);

    // Files in the documents directory, each an archive holding one object under its own name.
    static void ChangeDicToDateAndSave(const sf::Value& object, const std::string& fileName);
    static sf::Value readDataFromFileNamed(const std::string& fileName);
    static sf::Value ReadDocmentsTempFile(const std::string& fileName);
    static bool hasFileNamed(const std::string& fileName);

    // Texts and values.
    static bool isBlankString(const sf::Value& value);
    static std::string handerData(const sf::Value& seconds);
    static std::string notRounding(float price, int position);
    static sf::Value getSexDic();
    // False when the cleared store could not be put on disk: the old keys return at the next start.
    static bool clearUserDefaults();
    static std::string dictionaryToJson(const sf::Value& dictionary);
    static sf::Value dictionaryWithJsonString(const sf::Value& text);

    // Colours and images.
    static sf::UIColor colorWithHexString(const std::string& text);
    static std::shared_ptr<sf::UIImage> imageFromColor(const sf::UIColor& color);
    // Start and end points by direction: 0 left to right, 1 top to bottom, 2 bottom-left to top-right.
    static std::shared_ptr<sf::CAGradientLayer> gradientLayerWithColors(const std::vector<sf::UIColor>& colors,
        const std::vector<sf::CGFloat>& locations,
        int direction);

    // Text measuring, with the fonts that drawing uses.
    static sf::CGSize CalculationLbHeightSizefor(const std::string& text, const sf::UIFont& font, sf::CGFloat width);
    static sf::CGSize CalculationLbWidthSizefor(const std::string& text, sf::CGFloat fontSize, int numberOfLines,
        sf::CGFloat width);

    // Forms and animations.
    // The first view that is not a label or text field, or whose text is empty; null when all are filled.
    static std::shared_ptr<sf::UIView> IsParametersNill(const std::vector<std::shared_ptr<sf::UIView>>& views);
    static void shakeViewHorizontal(const std::shared_ptr<sf::UIView>& view);
    // Animates the frame's y ("V") or x ("H") origin to `move` over 0.5 seconds.
    static void MoveToCurrBtAmin(const std::shared_ptr<sf::UIView>& view, sf::CGFloat move, const std::string& direction);
};
