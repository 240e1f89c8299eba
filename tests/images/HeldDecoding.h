#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "ui/images/ImageDecodeQueue.h"
#include "ui/images/UIImage.h"

// Holds every decoding of bytes on the image decode queue until released, then decodes as usual;
// notes that one began and the thread it runs on. The usual decoding comes back when it goes.
class HeldDecoding {
public:
    HeldDecoding()
    {
        sf::ImageDecodeQueue::shared().setDecoder([state = m_state, released = m_release.get_future().share()](const std::string& bytes) {
            state->thread = std::this_thread::get_id();
            state->began = true;
            released.wait_for(std::chrono::seconds(20));
            return sf::UIImage::decode(bytes, {});
        });
    }
    ~HeldDecoding()
    {
        release();
        sf::ImageDecodeQueue::shared().setDecoder({});
    }
    HeldDecoding(const HeldDecoding&) = delete;
    HeldDecoding& operator=(const HeldDecoding&) = delete;

    bool began() const { return m_state->began.load(); }
    // Valid once a decoding has begun.
    std::thread::id thread() const { return m_state->thread; }
    void release()
    {
        if (!m_released)
            m_release.set_value();
        m_released = true;
    }

private:
    struct State {
        std::atomic<bool> began { false };
        std::thread::id thread;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::promise<void> m_release;
    bool m_released { false };
};

// Holds the whole queue (it runs one job at a time) behind a job that waits to be released.
class QueueHold {
public:
    QueueHold()
    {
        sf::ImageDecodeQueue::shared().run([released = m_release.get_future().share()] {
            released.wait_for(std::chrono::seconds(20));
            return std::shared_ptr<sf::UIImage>();
        },
            {});
    }
    ~QueueHold() { release(); }
    QueueHold(const QueueHold&) = delete;
    QueueHold& operator=(const QueueHold&) = delete;

    void release()
    {
        if (!m_released)
            m_release.set_value();
        m_released = true;
    }

private:
    std::promise<void> m_release;
    bool m_released { false };
};
