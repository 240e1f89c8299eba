/*
 * Runs image decoding on one detached worker thread that drains a mutex-guarded deque of jobs,
 * first in, first out. Each job either decodes bytes, through the replaceable decoder or through
 * UIImage::decode with the job's limits, or it runs the caller's own work. The worker then posts
 * the image, or null, to the main run loop. Jobs run one at a time, so results are posted in the
 * order the jobs were taken.
 */
#include "ui/images/ImageDecodeQueue.h"

#include "foundation/RunLoop.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/UIImage.h"

namespace sf {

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
    decode(std::move(bytes), ImageLimits {}, std::move(result));
}

void ImageDecodeQueue::decode(std::string bytes, const ImageLimits& limits, Result result)
{
    enqueue({ std::move(bytes), limits, {}, std::move(result) });
}

void ImageDecodeQueue::run(Work work, Result result)
{
    enqueue({ {}, {}, std::move(work), std::move(result) });
}

void ImageDecodeQueue::enqueue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    // Notified after the lock is released, so the woken worker does not block straight away on the
    // mutex.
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
            // The predicate covers spurious wakeups, and also a notify sent before the worker
            // began waiting.
            m_wake.wait(lock, [this] { return !m_jobs.empty(); });
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // The decoder is copied under the lock, so a setDecoder call during a decode affects
            // only later jobs.
            decoder = m_decoder;
        }
        std::shared_ptr<UIImage> image;
        if (job.work)
            image = job.work();
        else
            image = decoder ? decoder(job.bytes) : UIImage::decode(job.bytes, { job.limits, std::nullopt });
        // The work's captures and the bytes are released here on the worker, before the result is
        // posted.
        job.work = nullptr;
        job.bytes.clear();
        // Only the image and the result callback travel to the main thread. A job without a
        // callback just drops its image there.
        RunLoop::main().post([image = std::move(image), result = std::move(job.result)]() mutable {
            if (result)
                result(std::move(image));
        });
    }
}

} // namespace sf
