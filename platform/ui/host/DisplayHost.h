#pragma once

#include <memory>
#include <string>

#include "ui/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sf {

class UIRenderer;
class UIView;

// Shows a view tree in a desktop window: the mouse is the finger, the physical keyboard
// types into the first responder, and a frame is drawn only when something changed.
class DisplayHost {
public:
    DisplayHost(std::shared_ptr<UIView> root, CGFloat scale);
    ~DisplayHost();
    DisplayHost(const DisplayHost&) = delete;
    DisplayHost& operator=(const DisplayHost&) = delete;

    // True when a display is configured and the video system starts.
    static bool displayAvailable();

    // Opens the window; false with a reason when it cannot.
    bool open(std::string& error);
    // Runs until the window is closed; returns the exit status.
    int run();

private:
    void handle(const SDL_Event& event);
    CGPoint pointAt(int x, int y) const;
    void drawIfNeeded();

    std::shared_ptr<UIView> m_root;
    CGFloat m_scale;
    // Window pixels per point: at most 2, so the phone-sized window fits a desktop screen.
    CGFloat m_windowScale;
    std::unique_ptr<UIRenderer> m_renderer;
    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_sdlRenderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    bool m_fingerDown { false };
    bool m_running { false };
};

} // namespace sf
