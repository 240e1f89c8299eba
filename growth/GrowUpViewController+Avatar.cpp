/*
 * Lets the user pick a new avatar photo from the library or the camera. The picker is kept in
 * m_pickerCon, and this controller is its delegate. A finished pick is scaled, encoded, stored in
 * m_updateImageDate, shown in userImageView, and then submitPhoto is called; cancelling only
 * dismisses the picker.
 */
#include "CommonProject/Src/Helper/AvatarImage.h"
#include "growth/GrowUpViewController.h"

void GrowUpViewController::changeAvatarAction()
{
    // The source sheet gets a weak reference, so it does not keep the screen alive.
    avatar_image::showSourceSheet(sf::weakFrom(this));
}

void GrowUpViewController::LocalPhoto()
{
    m_pickerCon = std::make_shared<sf::UIImagePickerController>();
    m_pickerCon->setSourceType(sf::UIImagePickerControllerSourceType::PhotoLibrary);
    m_pickerCon->setDelegate(sf::sharedFrom(this));
    m_pickerCon->setAllowsEditing(false);
    presentViewController(m_pickerCon, true);
}

void GrowUpViewController::takePhoto()
{
    // Without a camera, nothing is presented.
    if (!sf::UIImagePickerController::isSourceTypeAvailable(sf::UIImagePickerControllerSourceType::Camera))
        return;
    m_pickerCon = std::make_shared<sf::UIImagePickerController>();
    m_pickerCon->setDelegate(sf::sharedFrom(this));
    m_pickerCon->setAllowsEditing(true);
    m_pickerCon->setSourceType(sf::UIImagePickerControllerSourceType::Camera);
    presentViewController(m_pickerCon, true);
}

void GrowUpViewController::imagePickerControllerDidCancel(sf::UIImagePickerController& picker)
{
    picker.dismissViewControllerAnimated(true);
}

void GrowUpViewController::didFinishPickingMediaWithInfo(sf::UIImagePickerController& picker, const sf::UIImagePickerMediaInfo& info)
{
    std::shared_ptr<sf::UIImage> scaled;
    // Only still images that carry an original image are scaled, by a factor chosen from the
    // image's width.
    if (info.mediaType == "public.image" && info.originalImage)
        scaled = avatar_image::scaleImage(info.originalImage, avatar_image::scaleFactorForWidth(info.originalImage->size().width));
    // A photo that cannot be decoded or drawn leaves the avatar as it was.
    if (scaled) {
        if (auto bytes = avatar_image::encode(*scaled); !bytes.empty()) {
            m_updateImageDate = std::move(bytes);
            // The shown image is decoded back from the stored bytes. A failed decode, or a missing
            // image view, leaves the avatar unchanged.
            if (auto image = sf::UIImage::imageWithData(m_updateImageDate); image && userImageView)
                userImageView->setImage(image);
            submitPhoto();
        }
    }
    picker.dismissViewControllerAnimated(false);
}
