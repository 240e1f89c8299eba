#pragma once

#include <string>
#include <vector>

// The app's configuration: compiled-in defaults, overridden by SCHOOLFIT_<NAME> environment
// variables and then by command-line options (--service URL, --data-dir DIR, ...).
// Keys are read from here only and never printed.
struct Settings {
    std::string service { "http://127.0.0.1:3000/" };
    std::string digestKey { "sf7Kq2Lm9Xw4Tz8R" };
    std::string analyticsKey { "5f3a9c27e1b04d6a8c2e7b19" };
    std::string keychainService { "com.schoolfit.parent" };
    std::string clientVersion { "1.0.0" };
    std::string dataDir;
    std::string demoPhone { "14700002580" };
    std::string demoCode { "807193" };
    std::string contactQQ { "4008179688" };
    // Opened by the sport-item guide overlay for an item without a guide of its own.
    std::string guideAddress { "http://127.0.0.1:3000/guide/" };
    // Map tiles, with "{z}", "{x}" and "{y}" filled per tile.
    std::string tileAddress { "http://127.0.0.1:3000/tiles/{z}/{x}/{y}.png" };
    std::string geocoderAddress { "http://127.0.0.1:3000/geocode/reverse" };
    // The device's position as "LAT,LON" in degrees; empty when it has none.
    std::string location;

    static Settings& current();

    // Applies the environment, then the options; unknown arguments are left for the caller.
    // Returns the arguments it did not take. An option given without its value sets error
    // (without error it is left among the rest).
    std::vector<std::string> load(int argc, const char* const* argv, std::string* error = nullptr);
    void loadEnvironment();
    // Every setting's option, environment variable and built-in default, one a line, for
    // --help. Keys show as "built in", never their value.
    static std::string usage();

    // The service address always ends in one "/".
    std::string serviceBase() const;
};
