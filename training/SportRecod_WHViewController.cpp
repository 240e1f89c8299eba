/*
 * Single-band result entry for height and weight. It adds a custom back item for showType "2", and
 * on commit it stores and closes only after result 0, so a refused attempt leaves the screen open.
 */
#include "training/SportRecod_WHViewController.h"

#include "CommonProject/Src/Helper/UIViewController+UIPreHelper.h"
#include "foundation/Value.h"
#include "ui/overlays/ProgressHUD.h"

SportRecod_WHViewController::SportRecod_WHViewController()
    : ResultEntryViewController(ResultValueModel::Variant::SingleBand)
{
}

void SportRecod_WHViewController::viewDidLoad()
{
    ResultEntryViewController::viewDidLoad();
    // showType is read through Value's integer conversion before being compared with 2.
    if (sf::Value(showType).intValue() == 2)
        UIViewControllerPreHelper::customNavigationBarLeftItemWithImage(*this, sf::UIImage::imageNamed("return"),
            &SportRecod_WHViewController::backAciton);
}

void SportRecod_WHViewController::backAciton()
{
    // This dismisses the whole navigation controller instead of popping one screen.
    if (auto* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
}

void SportRecod_WHViewController::committed(long long result, const std::string& message)
{
    if (result == 0) {
        postReloads();
        if (!message.empty())
            sf::ProgressHUD::showInfoWithStatus(message);
        storeAndClose();
    } else if (result == -1 && !message.empty()) {
        sf::ProgressHUD::showInfoWithStatus(message);
    }
}
