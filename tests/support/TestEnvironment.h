#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

// A fresh data directory and clean shared state for each test: user defaults, keychain,
// alerts, the progress overlay, the keyboard and first responder, the run loop and the
// service address.
class AppTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& dataDir() const { return m_dataDir; }
    // Runs the main run loop in real time until the condition holds or the seconds pass.
    static bool runUntil(const std::function<bool()>& condition, double seconds = 15);

private:
    std::string m_dataDir;
};
