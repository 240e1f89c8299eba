#pragma once

#include <memory>
#include <string>

#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

// An AppTest whose app talks to one stand-in service per test suite, reset before each test.
class ServiceTest : public AppTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static StandinProcess& service() { return *s_service; }
    // Runs the loop until every request has delivered its reply.
    static bool settle();

private:
    static StandinProcess* s_service;
    std::string m_savedService;
};
