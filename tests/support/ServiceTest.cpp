#include "support/ServiceTest.h"

#include "CommonProject/Src/Helper/Settings.h"
#include "support/ScreenContext.h"

StandinProcess* ServiceTest::s_service = nullptr;

void ServiceTest::SetUpTestSuite()
{
    s_service = new StandinProcess();
}

void ServiceTest::TearDownTestSuite()
{
    delete s_service;
    s_service = nullptr;
}

void ServiceTest::SetUp()
{
    AppTest::SetUp();
    m_savedService = Settings::current().service;
    Settings::current().service = s_service->baseUrl();
    s_service->reset();
    s_service->clearRequests();
}

void ServiceTest::TearDown()
{
    AppTest::TearDown();
    Settings::current().service = m_savedService;
}

bool ServiceTest::settle()
{
    return ScreenContext::settle(20);
}
