#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

// The images the service hands out by address: its own artwork, drawn at start-up, and the
// photos parents upload. Shared between request threads.
class ImageLibrary {
public:
    struct Image {
        std::string bytes;
        std::string contentType;
    };

    void put(const std::string& name, std::string bytes);
    // Keeps an uploaded photo under a new name and returns that name.
    std::string putUpload(std::string bytes);
    std::optional<Image> get(const std::string& name) const;
    void clearUploads();

private:
    static std::string contentTypeOf(const std::string& bytes);

    mutable std::mutex m_mutex;
    std::map<std::string, Image> m_images;
    std::map<std::string, Image> m_uploads;
    int m_uploadCount { 0 };
};

} // namespace standin
