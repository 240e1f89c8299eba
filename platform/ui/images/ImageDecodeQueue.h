#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ui/images/ImageBounds.h"

namespace sf {

class UIImage;

// Decodes images on a thread of its own (avatars, page images, map tiles, photo thumbnails), so
// that a large picture never holds up the main thread. Each result is handed back on the main
// run loop, in the order asked.
class ImageDecodeQueue {
public:
    using Decoder = std::function<std::shared_ptr<UIImage>(const std::string& bytes)>;
    using Result = std::function<void(std::shared_ptr<UIImage>)>;
    using Work = std::function<std::shared_ptr<UIImage>()>;

    static ImageDecodeQueue& shared();

    // Bytes decoded within the limits (the usual ones unless given); null when refused or unreadable.
    void decode(std::string bytes, Result result);
    void decode(std::string bytes, const ImageLimits& limits, Result result);
    // Any decoding of the caller's own (a file read and decoded to a thumbnail), run on the queue.
    void run(Work work, Result result);
    // Replaces the decoding of bytes (tests hold it up); an empty one restores the usual decoding.
    void setDecoder(Decoder decoder);

private:
    ImageDecodeQueue();
    void work();

    struct Job {
        std::string bytes;
        ImageLimits limits;
        Work work;
        Result result;
    };
    void enqueue(Job job);
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    Decoder m_decoder;
    std::thread m_thread;
};

} // namespace sf
