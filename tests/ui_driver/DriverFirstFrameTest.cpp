// A headless run holds back the work its first frame does not need (the HTTP library, the
// launch request) until the script moves on from its first command or waits for replies.
#include "foundation/FirstFrameGate.h"
#include "ui_driver/DriverFixture.h"

using sf::FirstFrameGate;

TEST_F(DriverTest, HeldBackWorkStartsOnceTheScriptMovesOnOrSettles)
{
    const struct {
        const char* script;
        bool open;
    } cases[] = {
        // The first frame alone, or a run that ends after it, never starts the held-back work.
        { "screenshot first.png\n", false },
        { "screenshot first.png\nquit\n", false },
        { "tap Press\n", false },
        { "screenshot first.png\ntap Press\n", true },
        { "tap Press\nwait 1\n", true },
        { "dump first.json\nscreenshot second.png\n", true },
        // Waiting for replies needs the requests out.
        { "settle\n", true },
    };
    for (const auto& c : cases) {
        FirstFrameGate::close();
        auto result = run(c.script);
        EXPECT_TRUE(result.ok) << c.script << result.message;
        EXPECT_EQ(FirstFrameGate::isOpen(), c.open) << c.script;
        FirstFrameGate::open();
    }
}
