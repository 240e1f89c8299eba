#include "ui/images/ImageDecodeQueue.h"

#include <cstdint>
#include <vector>

#include "foundation/RunLoop.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/UIImage.h"

namespace sf {

namespace {

// The declared size only guards what can be read before decoding; the decoded picture
// (an SVG's intrinsic size, a format without a readable header) is held to it as well.
std::shared_ptr<UIImage> decodeWithinLimits(const std::string& bytes)
{
    auto image = UIImage::imageWithData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!image)
        return nullptr;
    const double pixels = image->size().width * image->scale() * image->size().height * image->scale();
    return pixels <= kMaxPageImagePixels ? image : nullptr;
}

} // namespace

ImageDecodeQueue& ImageDecodeQueue::shared()
{
    // Never destroyed: the worker may still be decoding when the process ends.
    static auto* queue = new ImageDecodeQueue();
    return *queue;
}

ImageDecodeQueue::ImageDecodeQueue()
    : m_thread([this] { work(); })
{
    m_thread.detach();
}

void ImageDecodeQueue::decode(std::string bytes, Result result)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({ std::move(bytes), std::move(result) });
    }
    m_wake.notify_one();
}

void ImageDecodeQueue::setDecoder(Decoder decoder)
{
    std::lock_guard lock(m_mutex);
    m_decoder = std::move(decoder);
}

void ImageDecodeQueue::work()
{
    for (;;) {
        Job job;
        Decoder decoder;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_jobs.empty(); });
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            decoder = m_decoder;
        }
        auto image = decoder ? decoder(job.bytes) : decodeWithinLimits(job.bytes);
        job.bytes.clear();
        RunLoop::main().post([image = std::move(image), result = std::move(job.result)]() mutable {
            if (result)
                result(std::move(image));
        });
    }
}

} // namespace sf
