#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace standin {

// The images the service hands out by address: its own artwork, drawn at start-up, and the
// photos parents upload, at most the current one for each owner. Shared between request
// threads.
class ImageLibrary {
public:
    struct Image {
        std::string bytes;
        std::string contentType;
    };

    void put(const std::string& name, std::string bytes);
    // Keeps an uploaded photo under a new name, in place of the owner's previous upload, and
    // returns that name. owner: letters, digits and "_" ("child_31").
    std::string putUpload(const std::string& owner, std::string bytes);
    std::shared_ptr<const Image> get(const std::string& name) const;
    void clearUploads();

private:
    static std::string contentTypeOf(const std::string& bytes);

    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const Image>> m_images;
    std::map<std::string, std::shared_ptr<const Image>> m_uploads;
    std::map<std::string, std::string> m_uploadOf; // owner -> name of the current upload
    int m_uploadCount { 0 };
};

} // namespace standin
