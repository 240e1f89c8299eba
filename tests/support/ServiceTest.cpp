#include "support/ServiceTest.h"

#include "CommonProject/Src/Helper/Settings.h"
#include "support/ScreenContext.h"

void ServiceTest::SetUp()
{
    AppTest::SetUp();
    Settings::current().service = service().baseUrl();
}

bool ServiceTest::settle()
{
    return ScreenContext::settle(20);
}
