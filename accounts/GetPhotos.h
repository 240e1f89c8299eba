#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/AvatarImage.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/controllers/UIViewController.h"
#include "ui/images/UIImage.h"

class GetPhotosDelegate {
public:
    virtual ~GetPhotosDelegate() = default;
    // The new avatar, handed over right after the pick and before the upload's reply.
    virtual void retunGetImageData(const std::shared_ptr<sf::UIImage>& image, const std::vector<std::uint8_t>& imagedate) = 0;
};

// Changes an avatar: offers the album or the camera, scales the picked photo to about 320
// points wide, uploads it with "upload_img" and hands it to the delegate at once.
class GetPhotos : public sf::UIImagePickerControllerDelegate, public std::enable_shared_from_this<GetPhotos> {
public:
    // Both strong: the screen keeps this object and this keeps the screen, for the screen's life.
    std::shared_ptr<sf::UIViewController> supViewCon;
    std::shared_ptr<GetPhotosDelegate> delegate;

    // type "0" a child's avatar (with the child's id), "1" the parent's (no id).
    void changeAvatarAction(const std::string& type, std::optional<std::string> StudentID);
    void LocalPhoto();
    void takePhoto();

    void imagePickerControllerDidCancel(sf::UIImagePickerController& picker) override;
    void didFinishPickingMediaWithInfo(sf::UIImagePickerController& picker, const sf::UIImagePickerMediaInfo& info) override;
    void imagePickerControllerDidRefuseTooLargePhoto(sf::UIImagePickerController&) override { avatar_image::showTooLarge(); }

    // 320 over the width, rounded to two decimals the way the upload always has.
    static float scaleFactorForWidth(sf::CGFloat width);
    // The image redrawn at its size times the factor, one pixel per point; null when too large to draw.
    static std::shared_ptr<sf::UIImage> scaleImage(const std::shared_ptr<sf::UIImage>& image, float scale);
    void submitPhoto();

    // Drops the links to the screen, so that a released tab can go.
    void releaseLinks();

    const std::vector<std::uint8_t>& updateImageDate() const { return m_updateImageDate; }

private:
    std::string m_mytypeStr;
    std::optional<std::string> m_userID;
    std::shared_ptr<sf::UIImagePickerController> m_pickerCon;
    std::vector<std::uint8_t> m_updateImageDate;
    std::shared_ptr<sf::UIImage> m_headImage;
};
