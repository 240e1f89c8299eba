#include "accounts/GetPhotos.h"

#include <cstdio>

#include "CommonProject/Src/Helper/ServiceReply.h"
#include "foundation/NotificationCenter.h"
#include "network/NetworkService.h"
#include "ui/UIAlertController.h"

void GetPhotos::changeAvatarAction(const std::string& type, std::optional<std::string> StudentID)
{
    m_mytypeStr = type;
    m_userID = std::move(StudentID);
    std::weak_ptr<GetPhotos> weak = weak_from_this();
    auto sheet = sf::UIAlertController::alertControllerWithTitle({}, {}, sf::UIAlertControllerStyle::ActionSheet);
    sheet->addAction({ "取消", sf::UIAlertActionStyle::Cancel, {} });
    sheet->addAction({ "从相册选取", sf::UIAlertActionStyle::Default, [weak](const sf::UIAlertAction&) {
                          if (auto self = weak.lock())
                              self->LocalPhoto();
                      } });
    sheet->addAction({ "拍一张", sf::UIAlertActionStyle::Default, [weak](const sf::UIAlertAction&) {
                          if (auto self = weak.lock())
                              self->takePhoto();
                      } });
    sheet->show();
}

void GetPhotos::LocalPhoto()
{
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
    float factor = 320.0f / static_cast<float>(width);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", factor);
    std::sscanf(text, "%f", &factor);
    return factor;
}

std::shared_ptr<sf::UIImage> GetPhotos::scaleImage(const std::shared_ptr<sf::UIImage>& image, float scale)
{
    if (!image)
        return nullptr;
    const sf::CGSize size { image->size().width * static_cast<double>(scale), image->size().height * static_cast<double>(scale) };
    if (!(size.width > 0 && size.height > 0))
        return nullptr;
    return sf::UIImage::imageWithSize(size, 1, [&](sf::CGContext& context) {
        image->drawInRect(context, { 0, 0, size.width, size.height });
    });
}

void GetPhotos::didFinishPickingMediaWithInfo(sf::UIImagePickerController& picker, const sf::UIImagePickerMediaInfo& info)
{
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
    std::vector<std::uint8_t> bytes = scaled->pngData();
    if (bytes.empty())
        bytes = scaled->jpegData(0.5);
    if (bytes.empty()) {
        picker.dismissViewControllerAnimated(false);
        return;
    }
    m_updateImageDate = std::move(bytes);
    submitPhoto();
    m_headImage = sf::UIImage::imageWithData(m_updateImageDate);

    picker.dismissViewControllerAnimated(false);
    if (delegate && m_headImage)
        delegate->retunGetImageData(m_headImage, m_updateImageDate);
}

void GetPhotos::submitPhoto()
{
    sf::Value parameters = sf::Value::dictionary({
        { "value", sf::Data { m_updateImageDate } },
        { "type", m_mytypeStr },
    });
    if (m_userID)
        parameters.set("student_img_id", *m_userID);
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
