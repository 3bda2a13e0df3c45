#pragma once

#include <memory>
#include <string>
#include <utility>

#include <fmt/core.h>
#include <spdlog/fwd.h>

namespace engine {

enum class LogLevel { Info, Warning, Error, Off };

// The game's log: fmt-style lines to stderr, and to a file once SetFile names one. The templates only
// format; everything else happens in one out-of-line function.
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // A line of the game's event trail: at its level in files and captures, but kept off the
    // console, where an event of normal play logged as an error would read as a fault.
    template <class... Args>
    static void Trail(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        WriteOffConsole(level, fmt::format(format, std::forward<Args>(args)...));
    }

    // Sends every line to this file as well (appending), replacing the file of an earlier call; an
    // empty path stops writing to a file. False, with an error line, when the file cannot be opened.
    static bool SetFile(const std::string& path);
    // Why a line did not reach the file SetFile named (its first failure); empty while every one did.
    static std::string FileFailure();
    // Lines below this level stay off the console; files and captures still get them.
    static void SetConsoleLevel(LogLevel minimum);
    // True while a trail line is being written, for a sink that tells such lines apart.
    static bool WritingTrail();

private:
    friend class LogCapture;

    static void Write(LogLevel level, const std::string& message);
    static void WriteOffConsole(LogLevel level, const std::string& message);
    static void Attach(std::shared_ptr<spdlog::sinks::sink> sink);
    static void Detach(const std::shared_ptr<spdlog::sinks::sink>& sink);
};

}  // namespace engine
