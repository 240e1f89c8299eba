#include "standin/ImageLibrary.h"

namespace standin {

void ImageLibrary::put(const std::string& name, std::string bytes)
{
    std::lock_guard lock(m_mutex);
    std::string type = contentTypeOf(bytes);
    m_images[name] = { std::move(bytes), std::move(type) };
}

std::string ImageLibrary::putUpload(std::string bytes)
{
    std::lock_guard lock(m_mutex);
    std::string name = "upload_" + std::to_string(++m_uploadCount);
    std::string type = contentTypeOf(bytes);
    m_uploads[name] = { std::move(bytes), std::move(type) };
    return name;
}

std::optional<ImageLibrary::Image> ImageLibrary::get(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_uploads.find(name); found != m_uploads.end())
        return found->second;
    if (auto found = m_images.find(name); found != m_images.end())
        return found->second;
    return std::nullopt;
}

void ImageLibrary::clearUploads()
{
    std::lock_guard lock(m_mutex);
    m_uploads.clear();
}

std::string ImageLibrary::contentTypeOf(const std::string& bytes)
{
    if (bytes.starts_with("\xff\xd8\xff"))
        return "image/jpeg";
    return "image/png";
}

} // namespace standin
