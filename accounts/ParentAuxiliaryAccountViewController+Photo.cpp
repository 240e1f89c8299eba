/*
 * Gives the auxiliary-account screen an avatar view whose tap opens a photo picker. The picker is
 * built once, with this screen as host and delegate, and the picked image goes into the view.
 * dropPhotoPicker releases the picker's links and lets it go.
 */
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "accounts/ParentAuxiliaryAccountViewController.h"
#include "accounts/ProfileHeader.h"

void ParentAuxiliaryAccountViewController::creatheaderImageView()
{
    m_headImageView = profile_header::makeAvatarView();
    auto self = sf::sharedFrom(this);
    UIViewHelper::addGestureRecognizer(0, m_headImageView, &ParentAuxiliaryAccountViewController::headerImageTapAciton, self);
}

void ParentAuxiliaryAccountViewController::headerImageTapAciton()
{
    if (!m_getPhotos) {
        m_getPhotos = std::make_shared<GetPhotos>();
        m_getPhotos->supViewCon = sharedController();
        m_getPhotos->delegate = sf::sharedFrom(this);
    }
    m_getPhotos->changeAvatarAction("1", std::nullopt);
}

void ParentAuxiliaryAccountViewController::retunGetImageData(const std::shared_ptr<sf::UIImage>& image,
    const std::vector<std::uint8_t>&)
{
    // The image bytes are not used; only the view changes.
    m_headImageView->setImage(image);
}

void ParentAuxiliaryAccountViewController::dropPhotoPicker()
{
    if (m_getPhotos)
        m_getPhotos->releaseLinks();
    m_getPhotos.reset();
}
