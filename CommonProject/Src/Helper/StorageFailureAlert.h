#pragma once

namespace storage_failure_alert {

// From now on a file that cannot be saved is shown to the user: one "温馨提示" alert per run
// of failed saves, naming the folder and the system's error. A save that works ends the run.
void install();

} // namespace storage_failure_alert
