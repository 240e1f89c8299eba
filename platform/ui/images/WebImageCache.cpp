/*
 * Fetches images by address, with at most one transfer per address at a time, and hands them to
 * completions. loadImage() queues completions in m_waiting, and only the first one for an address
 * sends a request. The reply is checked and decoded on the decode queue, then finish() caches the
 * image and runs every queued completion. loadIntoView() adds a ticket for each (view, slot) pair,
 * so only the newest request for that pair is applied.
 */
#include "ui/images/WebImageCache.h"

#include "foundation/HttpClient.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/ImageDecodeQueue.h"
#include "ui/images/UIImage.h"
#include "ui/view/UIView.h"

namespace sf {

WebImageCache& WebImageCache::shared()
{
    static WebImageCache cache;
    return cache;
}

void WebImageCache::loadImage(const std::string& url, Completion completion)
{
    // A hit completes synchronously, before any transfer or ticket work.
    if (auto image = cachedImage(url)) {
        if (completion)
            completion(image);
        return;
    }
    if (url.empty()) {
        if (completion)
            completion(nullptr);
        return;
    }
    // The first waiter for an address starts the transfer. Later waiters only join the list until
    // finish() runs.
    auto& waiting = m_waiting[url];
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1)
        return; // one transfer serves everyone waiting for this address

    // Counts transfers, not requests: five loads of one uncached address add one.
    ++m_transfers;
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    HttpClient::shared().send(std::move(request), [url](const HttpResponse& response) {
        const bool arrived = response.errorCode == 0 && response.status >= 200 && response.status < 300;
        // A small file may declare a huge picture: it is refused before anything is decoded.
        if (!arrived || response.body.empty() || !imageBytesWithinLimits(response.body)) {
            WebImageCache::shared().finish(url, nullptr);
            return;
        }
        // Whoever waits for the transfers waits for the decoding too, however it ends.
        auto hold = HttpClient::shared().holdOpen();
        // hold is captured by the decode callback, so the client stays held open until the decode
        // completes.
        ImageDecodeQueue::shared().decode(response.body, [url, hold](std::shared_ptr<UIImage> image) {
            WebImageCache::shared().finish(url, std::move(image));
        });
    });
}

void WebImageCache::finish(const std::string& url, std::shared_ptr<UIImage> image)
{
    // Only images are kept, so a failed address is fetched again on its next request.
    if (image)
        m_images[url] = image;
    // The list is taken out before the completions run. A completion that loads the same address
    // again therefore starts a new list instead of adding to the one being walked.
    auto node = m_waiting.extract(url);
    if (node.empty())
        return;
    for (auto& completion : node.mapped())
        if (completion)
            completion(image);
}

std::shared_ptr<UIImage> WebImageCache::cachedImage(const std::string& url) const
{
    auto it = m_images.find(url);
    return it == m_images.end() ? nullptr : it->second;
}

void WebImageCache::clearMemory()
{
    m_images.clear();
    // m_waiting is left alone, so transfers in flight still reach their waiters and cache their
    // image after a clear.
    m_transfers = 0;
}

void WebImageCache::loadIntoView(const std::shared_ptr<UIView>& view, unsigned slot, const std::string& url,
    std::shared_ptr<UIImage> placeholder,
    std::function<void(UIView&, std::shared_ptr<UIImage>)> apply, Completion completed)
{
    if (!view)
        return;
    const Target target { view.get(), slot };
    const std::uint64_t ticket = m_nextTicket++;
    // The newest ticket replaces any older one for this pair. For example, slot 0 asks for A
    // (ticket 5) and then for B (ticket 6); when A's reply arrives it finds 6 and is dropped.
    m_tickets[target] = ticket;
    if (auto cached = cachedImage(url)) {
        // Erasing the ticket also drops any older load still pending for this pair.
        m_tickets.erase(target);
        apply(*view, cached);
        if (completed)
            completed(cached);
        return;
    }
    apply(*view, std::move(placeholder));
    // The pending load holds the view weakly, so it does not keep the view alive.
    std::weak_ptr<UIView> weak = view;
    loadImage(url, [this, weak, target, ticket, apply = std::move(apply), completed = std::move(completed)](std::shared_ptr<UIImage> image) {
        auto it = m_tickets.find(target);
        if (it == m_tickets.end() || it->second != ticket)
            return; // the view asked for something newer since
        m_tickets.erase(it);
        auto alive = weak.lock();
        if (!alive)
            return;
        // A null image leaves the placeholder in place, and completed still gets the null.
        if (image)
            apply(*alive, image);
        if (completed)
            completed(image);
    });
}

} // namespace sf
