#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sf {

class UIImage;

// Decodes fetched images on a thread of its own, so that a large picture never holds up the
// main thread. Each result is handed back on the main run loop, in the order asked.
class ImageDecodeQueue {
public:
    using Decoder = std::function<std::shared_ptr<UIImage>(const std::string& bytes)>;
    using Result = std::function<void(std::shared_ptr<UIImage>)>;

    static ImageDecodeQueue& shared();

    void decode(std::string bytes, Result result);
    // Replaces the decoding step (tests hold it up); an empty one restores the usual decoding.
    void setDecoder(Decoder decoder);

private:
    ImageDecodeQueue();
    void work();

    struct Job {
        std::string bytes;
        Result result;
    };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    Decoder m_decoder;
    std::thread m_thread;
};

} // namespace sf
