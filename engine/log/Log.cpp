#include "engine/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {

namespace {

// Set while a trail line is written, so that the console passes it by.
thread_local bool offConsole = false;

// The console, skipping trail lines.
class ConsoleSink : public spdlog::sinks::sink {
public:
    void log(const spdlog::details::log_msg& message) override {
        if (!offConsole) stderrSink.log(message);
    }
    void flush() override { stderrSink.flush(); }
    void set_pattern(const std::string& pattern) override { stderrSink.set_pattern(pattern); }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override {
        stderrSink.set_formatter(std::move(formatter));
    }

private:
    spdlog::sinks::stderr_color_sink_mt stderrSink;
};

// A log file that remembers its first failed write (a full disk) for the command to report, instead
// of spdlog's own complaint on stderr.
class FileSink : public spdlog::sinks::sink {
public:
    explicit FileSink(const std::string& path) : file(path) {}

    void log(const spdlog::details::log_msg& message) override {
        try {
            file.log(message);
        } catch (const spdlog::spdlog_ex& e) {
            Failed(e.what());
        }
    }
    void flush() override {
        try {
            file.flush();
        } catch (const spdlog::spdlog_ex& e) {
            Failed(e.what());
        }
    }
    void set_pattern(const std::string& pattern) override { file.set_pattern(pattern); }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override {
        file.set_formatter(std::move(formatter));
    }
    const std::string& Failure() const { return failure; }

private:
    void Failed(const char* why) {
        if (failure.empty()) failure = why;
    }

    spdlog::sinks::basic_file_sink_mt file;
    std::string failure;
};

// The process-wide log: the static façade needs one place to write to. It stays out of spdlog's
// registry so that nothing else can reconfigure it.
struct LogOutputs {
    LogOutputs() {
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        fanOut->add_sink(console);
        // The logger lets everything through; filtering is left to the sinks.
        logger.set_level(spdlog::level::trace);
        // Lines are rare and must survive a crash that follows them.
        logger.flush_on(spdlog::level::trace);
    }

    std::shared_ptr<ConsoleSink> console = std::make_shared<ConsoleSink>();
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<FileSink> file;
    spdlog::logger logger{"mergefront", fanOut};
};

// Built on first use, so logging also works during static initialization.
LogOutputs& Outputs() {
    static LogOutputs outputs;
    return outputs;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    // Off ranks above the other levels, so as a console minimum it silences the console.
    return spdlog::level::off;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    // The message is already formatted and goes in as plain text, so braces in it are not read as
    // placeholders.
    Outputs().logger.log(ToSpdlog(level), message);
}

void Log::WriteOffConsole(LogLevel level, const std::string& message) {
    offConsole = true;
    Write(level, message);
    offConsole = false;
}

bool Log::SetFile(const std::string& path) {
    LogOutputs& outputs = Outputs();
    if (outputs.file) outputs.fanOut->remove_sink(outputs.file);
    outputs.file.reset();
    if (path.empty()) return true;
    std::shared_ptr<FileSink> opened;
    try {
        opened = std::make_shared<FileSink>(path);
    } catch (const spdlog::spdlog_ex& e) {
        Error("Cannot write the log file {}: {}", path, e.what());
        return false;
    }
    opened->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    outputs.file = opened;
    outputs.fanOut->add_sink(opened);
    return true;
}

std::string Log::FileFailure() {
    const LogOutputs& outputs = Outputs();
    return outputs.file ? outputs.file->Failure() : std::string();
}

bool Log::WritingTrail() {
    return offConsole;
}

void Log::SetConsoleLevel(LogLevel minimum) {
    Outputs().console->set_level(ToSpdlog(minimum));
}

void Log::Attach(std::shared_ptr<spdlog::sinks::sink> sink) {
    Outputs().fanOut->add_sink(std::move(sink));
}

void Log::Detach(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    Outputs().fanOut->remove_sink(sink);
}

}  // namespace engine
