/*
 * Graded result entry. Its commit handler reloads after result 0, shows any message for results 0
 * and -1, and stores and closes for every result.
 */
#include "training/SportRecodViewController.h"

#include "ui/overlays/ProgressHUD.h"

SportRecodViewController::SportRecodViewController()
    : ResultEntryViewController(ResultValueModel::Variant::Graded)
{
}

void SportRecodViewController::committed(long long result, const std::string& message)
{
    if (result == 0)
        postReloads();
    if ((result == 0 || result == -1) && !message.empty())
        sf::ProgressHUD::showInfoWithStatus(message);
    storeAndClose();
}
