#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf {

class UIImage;
class UIView;

// Loads images from web addresses through the shared HTTP client (GET) and keeps them in
// memory by address. Requests for an address already on its way wait for that one transfer.
// Images are decoded off the main thread, within the web view's limits (bytes, and the size
// the header declares); completions run on the main run loop. A failed, refused or
// undecodable load gives null and is not kept.
class WebImageCache {
public:
    using Completion = std::function<void(std::shared_ptr<UIImage>)>;

    static WebImageCache& shared();

    // A cached image completes at once, before this returns.
    void loadImage(const std::string& url, Completion completion);
    std::shared_ptr<UIImage> cachedImage(const std::string& url) const;
    void clearMemory();
    // Transfers started since the last clear, for tests and diagnostics.
    std::size_t transferCount() const { return m_transfers; }

    // Shows placeholder (or the cached image) through apply at once, then the loaded image. The
    // view is held weakly. Each (view, slot) remembers only its newest load, so an older, slower
    // reply never replaces a newer image. A failed load applies nothing; completed gets null.
    void loadIntoView(const std::shared_ptr<UIView>& view, unsigned slot, const std::string& url,
        std::shared_ptr<UIImage> placeholder, std::function<void(UIView&, std::shared_ptr<UIImage>)> apply,
        Completion completed);

private:
    using Target = std::pair<const void*, unsigned>;
    void finish(const std::string& url, std::shared_ptr<UIImage> image);

    std::map<std::string, std::shared_ptr<UIImage>> m_images;
    std::map<std::string, std::vector<Completion>> m_waiting;
    std::map<Target, std::uint64_t> m_tickets;
    std::uint64_t m_nextTicket { 1 };
    std::size_t m_transfers { 0 };
};

} // namespace sf
