/*
 * Holds the overlay state in one shared instance. present() sets the kind and message and, for
 * messages, arms a one-shot timer that hides the message and then shows any spinner that waited.
 * Every change goes to the handler.
 */
#include "ui/overlays/ProgressHUD.h"

#include <algorithm>
#include <utility>

#include "foundation/RunLoop.h"

namespace sf {

ProgressHUD& ProgressHUD::shared()
{
    static ProgressHUD hud;
    return hud;
}

double ProgressHUD::displayDuration(const std::string& text)
{
    // Counted in characters, not bytes, so a Chinese text reads as long as it looks.
    std::size_t characters = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Counts every byte that is not a UTF-8 continuation byte. The result is 0.5 s plus 0.1 s
        // per character, kept between 1.5 and 5 s: 10 characters or fewer give 1.5 s, 12 Chinese
        // characters (36 bytes) give 1.7 s, and 45 or more give 5 s.
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
    return std::clamp(0.5 + 0.1 * static_cast<double>(characters), 1.5, 5.0);
}

void ProgressHUD::present(Kind kind, std::string message)
{
    // A spinner asked for while a message shows is parked, replacing any spinner parked earlier.
    if (kind == Kind::Spinner && m_kind != Kind::None && m_kind != Kind::Spinner) {
        m_waitingSpinner = std::move(message);
        return;
    }
    m_kind = kind;
    m_message = std::move(message);
    // Any earlier timer is dropped, so a new message gets its full time and a spinner never times
    // out.
    m_dismissTimer.reset();
    if (kind != Kind::Spinner) {
        m_dismissTimer = Timer::scheduled(displayDuration(m_message), false, [this](Timer&) {
            hide();
            if (auto status = std::exchange(m_waitingSpinner, std::nullopt))
                present(Kind::Spinner, std::move(*status));
        });
    }
    changed();
}

void ProgressHUD::hide()
{
    m_dismissTimer.reset();
    // If already hidden, no change is reported.
    if (m_kind == Kind::None)
        return;
    m_kind = Kind::None;
    m_message.clear();
    changed();
}

void ProgressHUD::dismissSpinner()
{
    // A parked spinner is dropped too; a message keeps its timer.
    m_waitingSpinner.reset();
    if (m_kind == Kind::Spinner)
        hide();
}

void ProgressHUD::changed()
{
    if (m_onChange)
        m_onChange();
}

void ProgressHUD::reset()
{
    // Unlike hide(), this reports no change.
    m_dismissTimer.reset();
    m_kind = Kind::None;
    m_message.clear();
    m_waitingSpinner.reset();
    m_style = {};
}

const char* progressHUDKindName(ProgressHUD::Kind kind)
{
    switch (kind) {
    case ProgressHUD::Kind::None:
        return "none";
    case ProgressHUD::Kind::Spinner:
        return "spinner";
    case ProgressHUD::Kind::Info:
        return "info";
    case ProgressHUD::Kind::Success:
        return "success";
    case ProgressHUD::Kind::Error:
        return "error";
    }
    return "none";
}

} // namespace sf
