#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "training/DashboardView.h"
#include "training/DateSelectPickView.h"
#include "training/ResultValueModel.h"
#include "training/WaterWaveView.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIImageView.h"
#include "ui/input/UITextField.h"
#include "ui/scroll/UIScrollView.h"

class SportHistroyViewController;

// What both result-entry screens share: the dial over the wave, the value field with plus and
// minus (a tap steps once, a held button repeats through nine 0.01-second timers), the date
// field with the date panel, "提  交" and the history. SportRecod_WHViewController (height and
// weight) and SportRecodViewController (every other item) say where they differ.
class ResultEntryViewController : public sf::UIViewController, public sf::UITextFieldDelegate {
public:
    static constexpr double repeatInterval = 0.01;
    static constexpr int repeatTimerCount = 9;
    static constexpr int addTag = 1000;
    static constexpr int reduceTag = 2000;

    explicit ResultEntryViewController(ResultValueModel::Variant variant);
    ~ResultEntryViewController() override;

    // Set by the opener before the push.
    std::string item_idPar;
    std::string mySexpar;
    std::string gradePar;
    // False for a make-up entry: the date field shows makeUpTime and has no calendar button.
    bool isShowPickerBt { true };
    std::string makeUpTime;
    sf::Value studentInfoDic;

    std::shared_ptr<DashboardView> bigDashBoardView;
    std::shared_ptr<sf::UIButton> getDataPickerBt;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void getInfoItemData();
    void getRequestDataFromSerever();
    void addBtnAciont();
    void reduceBtnAciont();
    // The long-press repeat, run on every highlight change of either button.
    void observeHighlight(sf::UIButton& button);
    void getDataPickerBtAciont();
    void setDate(const std::string& date);
    void keyboardWillShow();
    void keyboardWillHide();
    void tapAction();
    void commitBtnAcion();
    void rightItemAcion();
    // The last entered value of the current child for an item.
    static void saveSportDate(const std::string& itemId, const sf::Value& text);
    static sf::Value getSportDate(const std::string& itemId);
    void loadLastSportDate();

    // The reply handlers of "get_oil_table" and "record_training_item".
    void oilTableReplied(const sf::Value& reply);
    void commitReplied(const sf::Value& reply);

    bool textFieldShouldBeginEditing(sf::UITextField& field) override;
    bool textFieldShouldReturn(sf::UITextField& field) override;

    // For tests and the driver.
    const ResultValueModel& valueModel() const { return m_model; }
    const std::shared_ptr<sf::UITextField>& valueField() const { return dataShowField; }
    const std::shared_ptr<sf::UITextField>& dateTextField() const { return dateField; }
    const std::shared_ptr<sf::UIButton>& plusButton() const { return addBtn; }
    const std::shared_ptr<sf::UIButton>& minusButton() const { return reduceBtn; }
    const std::shared_ptr<DateSelectPickView>& datePanel() const { return m_datePanel; }
    const std::shared_ptr<SportHistroyViewController>& historyScreen() const { return sportHistoryViewCon; }
    std::size_t runningRepeatTimers() const;
    // Stops the long-press repeat; the timers stay in the list until the next press.
    void invalidateTimers();

protected:
    // Where the two screens differ.
    virtual sf::CGFloat dialX() const = 0;
    virtual void tableLoaded() { }
    // Handles a "record_training_item" reply that carries a Result object.
    virtual void committed(long long result, const std::string& message) = 0;
    // Stores the text to cache, posts nothing, and closes.
    void storeAndClose();
    void postReloads();
    void applyNeedle(const ResultValueModel::Needle& needle);
    void showValue();

    ResultValueModel m_model;

private:
    void creatSportView();
    void creatDataView();
    void creatCommitBtn();
    void buildButtons(sf::CGFloat D, sf::CGFloat W);
    void startRepeat(int tag);
    void repeatStep(int tag);

    sf::Value typeInfoDic;
    std::string sportTypeStr;
    std::vector<std::shared_ptr<sf::Timer>> timerArr;
    std::shared_ptr<sf::UIScrollView> bgScrollView;
    std::shared_ptr<WaterWaveView> myWaterWaveView;
    std::shared_ptr<sf::UITextField> dataShowField;
    std::shared_ptr<sf::UITextField> dateField;
    std::shared_ptr<sf::UIButton> addBtn;
    std::shared_ptr<sf::UIButton> reduceBtn;
    std::shared_ptr<sf::UIImageView> sportimageView;
    std::shared_ptr<DateSelectPickView> m_datePanel;
    std::shared_ptr<DateSelectPickViewDeleget> m_panelDelegate;
    std::shared_ptr<SportHistroyViewController> sportHistoryViewCon;
    // The last highlight each button reported, to tell a change from a repeat.
    bool m_addWasHighlighted { false };
    bool m_reduceWasHighlighted { false };
};
