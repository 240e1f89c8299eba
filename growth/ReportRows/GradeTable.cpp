#include "growth/ReportRows/GradeTable.h"
