#pragma once

namespace sf {

// Background work that the first frame does not need (loading the HTTP library, say) waits
// until a frame is drawn, so it neither competes with nor locks out the start. Only the app
// host closes the gate, before it launches the app; elsewhere (tests, tools) it stays open
// and nothing waits.
class FirstFrameGate {
public:
    static void close();
    // Lets the waiting work go: a frame was drawn, a script waits for replies, or the app ends.
    // Thread-safe and cheap once open.
    static void open();
    static bool isOpen();
    // Blocks the calling thread until the gate is open.
    static void wait();
};

} // namespace sf
