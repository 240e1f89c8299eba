#pragma once

#include "ui/controllers/UIImagePickerController.h"
#include <memory>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/AvatarImage.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"
#include "growth/HeightView.h"
#include "growth/WeightView.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UIScrollView.h"

class ReportView;
class SportLogView;

// The growth tab: a teal header with the selected child's avatar, height, weight and body-mass
// index, then four columns (height chart, weight chart, training calendar, report card) under
// a bar with a sliding underline, and a record menu for a new height or weight. Its "index"
// replies settle the selected child for the whole app.
class GrowUpViewController : public sf::UIViewController,
                             public sf::UIScrollViewDelegate,
                             public sf::UIImagePickerControllerDelegate {
public:
    GrowUpViewController();

    std::shared_ptr<sf::UIImageView> userImageView;
    std::shared_ptr<HeightView> heightView;
    std::shared_ptr<WeightView> weightView;
    sf::Value requstDateDic { sf::Value::dictionary() };
    // The header's value labels: height, weight, body-mass index.
    std::vector<std::shared_ptr<sf::UILabel>> showlbArr;
    sf::Value sudentInfoDic { sf::Value::dictionary() };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "GrowUpViewController"; }

    void getRequstDateFromSever();
    // The success block of "index".
    void indexReplied(const sf::Value& reply);
    void updateShowLbText();
    void updatePageDate(const sf::Notification& note);
    void updateAvaerImage(const sf::Notification& note);
    void btAciton(sf::UIButton* sender);
    void rightItemAciton();
    void recordBtAciton(sf::UIButton* sender);

    // The avatar path that nothing calls: pick a photo, scale it, show it; nothing is uploaded.
    void changeAvatarAction();
    void LocalPhoto();
    void takePhoto();
    void submitPhoto() { }
    void imagePickerControllerDidCancel(sf::UIImagePickerController& picker) override;
    void didFinishPickingMediaWithInfo(sf::UIImagePickerController& picker, const sf::UIImagePickerMediaInfo& info) override;
    void imagePickerControllerDidRefuseTooLargePhoto(sf::UIImagePickerController&) override { avatar_image::showTooLarge(); }
    const std::vector<std::uint8_t>& updateImageDate() const { return m_updateImageDate; }

    void scrollViewWillBeginDragging(sf::UIScrollView& scrollView) override;
    void scrollViewDidScroll(sf::UIScrollView& scrollView) override;
    void touchesBegan(const sf::UITouchSet& touches, sf::UIEvent* event) override;

    // For tests and the screens that look in.
    const std::shared_ptr<sf::UIScrollView>& page() const { return m_bgScrollView; }
    const std::vector<std::shared_ptr<sf::UIButton>>& columnButtons() const { return m_columnBtArr; }
    const std::vector<std::shared_ptr<sf::UIView>>& columnViews() const { return m_columnViewArr; }
    const std::shared_ptr<sf::UIView>& underline() const { return m_selectTagView; }
    const std::shared_ptr<sf::UILabel>& bmiTypeLabel() const { return m_mbiTypeLb; }
    const std::shared_ptr<SportLogView>& sportLogView() const { return m_sportLogView; }
    const std::shared_ptr<ReportView>& reportView() const { return m_reportView; }
    const std::shared_ptr<sf::UIViewController>& sportRecodViewCon() const { return m_sportRecodViewCon; }
    // The record menu of the latest growth tab that built its view.
    static std::shared_ptr<sf::UIImageView> recordMenu();

private:
    void creatInfoShowView();
    void setDatatoShowLb();
    void creatColumnView();
    void creatHeightView();
    void creatWeightView();
    void creatSportLogView();
    void creatReportView();
    void creatRecordView();
    void addColumnView(const std::shared_ptr<sf::UIView>& view);
    void hideRecordMenu();
    // The page reaches the end of the shown column: the charts' end, or a taller calendar's.
    void updatePageContentSize();
    // Pushes the height and weight entry for item "2" or "7".
    void openResultEntry(const std::string& item);
    sf::CGFloat screenWidth() const;
    sf::CGFloat pageHeight() const;

    const std::vector<std::string> m_typeLbArr { "身高/cm", "体重/kg", "BMI" };
    const std::vector<std::string> m_columnArr { "身高", "体重", "运动日志", "成绩单" };
    std::vector<std::shared_ptr<sf::UIButton>> m_columnBtArr;
    std::vector<std::shared_ptr<sf::UIView>> m_columnViewArr;
    std::shared_ptr<sf::UIScrollView> m_bgScrollView;
    std::shared_ptr<sf::UIView> m_infoBgView;
    std::shared_ptr<sf::UILabel> m_mbiLb;
    std::shared_ptr<sf::UILabel> m_mbiTypeLb;
    std::shared_ptr<sf::UIView> m_columnbgview;
    std::shared_ptr<sf::UIView> m_selectTagView;
    std::shared_ptr<sf::UIButton> m_columnFristBt;
    std::shared_ptr<sf::UIButton> m_columnSecendBt;
    std::shared_ptr<sf::UIButton> m_recodSportTyeBt;
    std::shared_ptr<SportLogView> m_sportLogView;
    std::shared_ptr<ReportView> m_reportView;
    std::shared_ptr<sf::UIViewController> m_sportRecodViewCon;
    std::shared_ptr<sf::UIImagePickerController> m_pickerCon;
    std::vector<std::uint8_t> m_updateImageDate;
};
