/*
 * Keeps the service's images in two name-keyed maps behind one mutex. Artwork is stored with
 * put(). Uploads are stored with putUpload(), which also records each owner's current upload name
 * so that the previous one can be dropped. get() hands out shared pointers, so a request keeps its
 * image alive even when an upload replaces it or clearUploads() empties the maps meanwhile.
 */
#include "standin/ImageLibrary.h"

namespace standin {

void ImageLibrary::put(const std::string& name, std::string bytes)
{
    // The Image is built before the lock is taken, which keeps the critical section short. Putting
    // the same name again replaces the earlier image.
    auto image = std::make_shared<const Image>(Image { bytes, contentTypeOf(bytes) });
    std::lock_guard lock(m_mutex);
    m_images[name] = std::move(image);
}

std::string ImageLibrary::putUpload(const std::string& owner, std::string bytes)
{
    // The type is read before bytes is moved into the Image.
    std::string type = contentTypeOf(bytes);
    auto image = std::make_shared<const Image>(Image { std::move(bytes), std::move(type) });
    std::lock_guard lock(m_mutex);
    // A new name for every upload, so that no cache holds on to the previous photo.
    std::string name = "upload_" + owner + "_" + std::to_string(++m_uploadCount);
    auto& current = m_uploadOf[owner];
    // Removing the previous upload keeps at most one stored upload per owner.
    if (!current.empty())
        m_uploads.erase(current);
    current = name;
    m_uploads[name] = std::move(image);
    return name;
}

std::shared_ptr<const ImageLibrary::Image> ImageLibrary::get(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    // Uploads are searched first, so an upload name would shadow artwork of the same name.
    if (auto found = m_uploads.find(name); found != m_uploads.end())
        return found->second;
    if (auto found = m_images.find(name); found != m_images.end())
        return found->second;
    return nullptr;
}

void ImageLibrary::clearUploads()
{
    std::lock_guard lock(m_mutex);
    // m_uploadCount is kept, so names given out before a clear are not handed out again.
    m_uploads.clear();
    m_uploadOf.clear();
}

std::string ImageLibrary::contentTypeOf(const std::string& bytes)
{
    // Anything that does not start with the JPEG marker is labelled PNG.
    if (bytes.starts_with("\xff\xd8\xff"))
        return "image/jpeg";
    return "image/png";
}

} // namespace standin
