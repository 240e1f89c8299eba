#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

class StandinProcess;

// The one place that knows every object the process shares. Around every test (the listener
// that main() installs) it puts them all back as a fresh process has them: an empty data
// directory of the test's own (so user defaults and keychain start empty), the run loop on the
// real clock with nothing queued, no input, overlay, key window, appearance, image cache or
// decoder left over, the screen, date, device position and settings as at launch, and the
// stand-in service in its fixture state.
namespace test_environment {

// Registers the resets around every test; main() calls it once.
void install();

// This test's own data directory, made empty before it and removed after it.
const std::string& dataDirectory();

// The stand-in service of this test process, started on first use; every test finds it in its
// fixture state with an empty request log.
StandinProcess& standin();

// Lets transfers and decodes under way deliver, so that no completion outlives its test.
void drain();

} // namespace test_environment

// A test that uses its data directory or waits on the run loop in real time. The environment
// resets everything else; the fixture only lets what the test started deliver while it lives.
class AppTest : public testing::Test {
protected:
    void TearDown() override { test_environment::drain(); }

    static const std::string& dataDir() { return test_environment::dataDirectory(); }
    // Runs the main run loop in real time until the condition holds or the seconds pass.
    static bool runUntil(const std::function<bool()>& condition, double seconds = 15);
};
