/*
 * Keeps one process-wide pointer to the most recently constructed record, which current() returns,
 * with a detached empty record as the fallback when none is alive.
 */
#include "CommonProject/Src/Helper/AppStudentRecord.h"

namespace {

AppStudentRecord* g_installed = nullptr;

class DetachedRecord : public AppStudentRecord { };

} // namespace

AppStudentRecord::AppStudentRecord()
{
    // The newest delegate wins; everything runs on the main thread.
    g_installed = this;
}

AppStudentRecord::~AppStudentRecord()
{
    if (g_installed == this)
        g_installed = nullptr;
}

AppStudentRecord& AppStudentRecord::current()
{
    if (g_installed)
        return *g_installed;
    static DetachedRecord* detached = [] {
        auto* record = new DetachedRecord;
        // The base constructor has just registered this fallback; clearing the pointer keeps
        // g_installed naming only a real delegate.
        g_installed = nullptr;
        return record;
    }();
    return *detached;
}
