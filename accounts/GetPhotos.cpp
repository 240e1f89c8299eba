/*
 * Drives one avatar change. changeAvatarAction records the upload type and the optional student
 * id, then shows the source sheet. LocalPhoto or takePhoto then present an image picker from
 * supViewCon, with this object as its delegate. On a pick, the photo is scaled, encoded, uploaded
 * with "upload_img" and handed to the delegate without waiting for the reply. shared_from_this and
 * weak_from_this are used, so the object must be owned by a shared_ptr.
 */
#include "accounts/GetPhotos.h"

#include "CommonProject/Src/Helper/AvatarImage.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "foundation/NotificationCenter.h"
#include "network/NetworkService.h"

void GetPhotos::changeAvatarAction(const std::string& type, std::optional<std::string> StudentID)
{
    m_mytypeStr = type;
    m_userID = std::move(StudentID);
    // The sheet gets a weak pointer, so showing it does not keep this object alive.
    avatar_image::showSourceSheet(std::weak_ptr<GetPhotos>(weak_from_this()));
}

void GetPhotos::LocalPhoto()
{
    // Without a screen to present from, nothing opens.
    if (!supViewCon)
        return;
    m_pickerCon = std::make_shared<sf::UIImagePickerController>();
    m_pickerCon->setSourceType(sf::UIImagePickerControllerSourceType::PhotoLibrary);
    m_pickerCon->setDelegate(shared_from_this());
    m_pickerCon->setAllowsEditing(false);
    supViewCon->presentViewController(m_pickerCon, true);
}

void GetPhotos::takePhoto()
{
    // Returns silently when the device has no camera or there is no screen to present from.
    if (!sf::UIImagePickerController::isSourceTypeAvailable(sf::UIImagePickerControllerSourceType::Camera) || !supViewCon)
        return;
    m_pickerCon = std::make_shared<sf::UIImagePickerController>();
    m_pickerCon->setDelegate(shared_from_this());
    m_pickerCon->setAllowsEditing(true);
    m_pickerCon->setSourceType(sf::UIImagePickerControllerSourceType::Camera);
    supViewCon->presentViewController(m_pickerCon, true);
}

void GetPhotos::imagePickerControllerDidCancel(sf::UIImagePickerController& picker)
{
    picker.dismissViewControllerAnimated(true);
}

float GetPhotos::scaleFactorForWidth(sf::CGFloat width)
{
    return avatar_image::scaleFactorForWidth(width);
}

std::shared_ptr<sf::UIImage> GetPhotos::scaleImage(const std::shared_ptr<sf::UIImage>& image, float scale)
{
    return avatar_image::scaleImage(image, scale);
}

void GetPhotos::didFinishPickingMediaWithInfo(sf::UIImagePickerController& picker, const sf::UIImagePickerMediaInfo& info)
{
    // Holds this object for the whole method, in case dismissing the picker or calling the
    // delegate drops the last other reference.
    auto keepAlive = shared_from_this();
    const auto& original = info.originalImage;
    std::shared_ptr<sf::UIImage> scaled;
    if (original)
        scaled = scaleImage(original, scaleFactorForWidth(original->size().width));
    // A photo that cannot be decoded or drawn changes nothing and sends nothing.
    if (!scaled || info.mediaType != "public.image") {
        picker.dismissViewControllerAnimated(false);
        return;
    }
    std::vector<std::uint8_t> bytes = avatar_image::encode(*scaled);
    if (bytes.empty()) {
        picker.dismissViewControllerAnimated(false);
        return;
    }
    // Stored before submitPhoto, which reads the bytes from this member.
    m_updateImageDate = std::move(bytes);
    submitPhoto();
    // Decoded from the uploaded bytes, so the delegate shows exactly the image that was sent.
    m_headImage = sf::UIImage::imageWithData(m_updateImageDate);

    picker.dismissViewControllerAnimated(false);
    // The delegate runs before the upload's reply arrives.
    if (delegate && m_headImage)
        delegate->retunGetImageData(m_headImage, m_updateImageDate);
}

void GetPhotos::submitPhoto()
{
    sf::Value parameters = sf::Value::dictionary({
        { "value", sf::Data { m_updateImageDate } },
        { "type", m_mytypeStr },
    });
    // The id is sent only when one was given; a parent's avatar goes without it.
    if (m_userID)
        parameters.set("student_img_id", *m_userID);
    // The callback captures nothing, so a late reply touches no object here. An accepted upload
    // posts "me".
    NetworkService::submitPhotoToSever("upload_img", parameters, sf::Value(), [](const sf::Value& reply) {
        if (ServiceReply::received(reply).showOutcome())
            sf::NotificationCenter::defaultCenter().post("me");
    });
}

void GetPhotos::releaseLinks()
{
    supViewCon.reset();
    delegate.reset();
}
