#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sf {

class Timer;

// The progress overlay: a spinner, or an info, success or error message that dismisses
// itself after a short time on the run loop's clock. It holds only state; a view of the
// window layer draws it and listens for changes.
class ProgressHUD {
public:
    enum class Kind { None,
        Spinner,
        Info,
        Success,
        Error };

    static ProgressHUD& shared();

    static void show() { shared().present(Kind::Spinner, {}); }
    static void showWithStatus(const std::string& status) { shared().present(Kind::Spinner, status); }
    static void showInfoWithStatus(const std::string& text) { shared().present(Kind::Info, text); }
    static void showSuccessWithStatus(const std::string& text) { shared().present(Kind::Success, text); }
    static void showErrorWithStatus(const std::string& text) { shared().present(Kind::Error, text); }
    // Takes the spinner away; a message stays its full time (a new one still replaces it). A
    // spinner asked for while a message shows waits behind it, until dismissed or its turn.
    static void dismiss() { shared().dismissSpinner(); }

    // Global colours as 0xRRGGBB and alpha.
    struct Style {
        unsigned foreground { 0xffffff };
        unsigned background { 0x000000 };
        double backgroundAlpha { 0.8 };
    };
    static void setForegroundColor(unsigned rgb)
    {
        shared().m_style.foreground = rgb;
        shared().changed();
    }
    static void setBackgroundColor(unsigned rgb, double alpha)
    {
        shared().m_style.background = rgb;
        shared().m_style.backgroundAlpha = alpha;
        shared().changed();
    }

    Kind kind() const { return m_kind; }
    const std::string& message() const { return m_message; }
    bool isVisible() const { return m_kind != Kind::None; }
    const Style& style() const { return m_style; }
    // How long a message of this text stays up.
    static double displayDuration(const std::string& text);

    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    void reset();

private:
    void present(Kind kind, std::string message);
    void hide();
    void dismissSpinner();
    void changed();

    Kind m_kind { Kind::None };
    std::string m_message;
    // A spinner asked for while a message shows, with its status.
    std::optional<std::string> m_waitingSpinner;
    Style m_style;
    std::shared_ptr<Timer> m_dismissTimer;
    std::function<void()> m_onChange;
};

const char* progressHUDKindName(ProgressHUD::Kind kind);

} // namespace sf
