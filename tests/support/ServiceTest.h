#pragma once

#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

// An AppTest whose app talks to the test process's stand-in service.
class ServiceTest : public AppTest {
protected:
    void SetUp() override;

    static StandinProcess& service() { return test_environment::standin(); }
    // Runs the loop until every request has delivered its reply.
    static bool settle();
};
