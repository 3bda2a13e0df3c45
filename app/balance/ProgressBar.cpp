/*
 * Draws the bar over itself on one line, with elapsed time and an estimate of the rest.
 */
#include "app/balance/ProgressBar.h"

#include <unistd.h>

#include <string>

namespace app {

namespace {

constexpr int kWidth = 40;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

// Setting lastDrawn one interval back lets the first Show draw at once.
ProgressBar::ProgressBar(std::FILE* stream, int total)
    : stream(stream),
      shown(isatty(fileno(stream)) == 1),
      total(total),
      start(std::chrono::steady_clock::now()),
      lastDrawn(start - kRedrawEvery) {}

ProgressBar::~ProgressBar() {
    if (!shown) return;
    std::fprintf(stream, "\r\033[K");
    std::fflush(stream);
}

void ProgressBar::Show(int done) {
    const auto now = std::chrono::steady_clock::now();
    // The last call, with done at total, skips the time limit so the full bar appears.
    if (!shown || total <= 0 || (now - lastDrawn < kRedrawEvery && done < total)) return;
    lastDrawn = now;
    const int filled = static_cast<int>(static_cast<long long>(kWidth) * done / total);
    const double seconds = std::chrono::duration<double>(now - start).count();
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(stream, "\r[%s] %d/%d runs, %.0f s", bar.c_str(), done, total, seconds);
    // Assumes the remaining runs take the average time so far: 25 of 100 after 30 s leaves 90 s.
    if (done > 0 && done < total)
        std::fprintf(stream, ", about %.0f s left", seconds * (total - done) / done);
    // Erases what a longer previous line left behind.
    std::fprintf(stream, "\033[K");
    std::fflush(stream);
}

}  // namespace app
