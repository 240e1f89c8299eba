#pragma once

#include "foundation/Value.h"

// The application delegate's selected child record (`appStudentDic`: the growth tab's copy of
// the "index" reply's "student_info"). The delegate derives from this; features read and write
// the record through current() without knowing the delegate.
class AppStudentRecord {
public:
    sf::Value appStudentDic;

    // The live delegate's record, or a process-wide empty one while no delegate exists.
    static AppStudentRecord& current();

protected:
    AppStudentRecord();
    ~AppStudentRecord();
    AppStudentRecord(const AppStudentRecord&) = delete;
    AppStudentRecord& operator=(const AppStudentRecord&) = delete;
};
