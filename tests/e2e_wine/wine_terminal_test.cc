// quadratic.exe under wine on a pseudo-terminal: wine's console draws the
// program's screen buffer onto the terminal, and the screen is read back
// cell by cell with its colours, keys typed as a person types them. The
// scenarios are those every build passes (screen_scenarios.cc).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "screen_scenarios.h"

namespace quadratic::testing {
namespace {

using namespace std::chrono_literals;

// Wine draws the default attribute 7, light grey on black, in the
// terminal's default colours. It starts slowly, and draws through a process
// of its own.
//
// Ctrl-C is not among the keys tried here: wine's console turns the byte 3
// from its terminal into a Ctrl-C event, even with the terminal's interrupt
// key off and the program's processed input off, so the key never reaches
// the program. On Windows a console key event with the character 3 is the
// key Ctrl-C, which the key event tests show.
const ScreenTarget kWine{"Wine", QUADRATIC_UNDER_WINE, PtyScreen::kDefaultColour, 60000ms, 15000ms};

INSTANTIATE_TEST_SUITE_P(Windows, DialogueOnScreen, ::testing::Values(kWine),
                         [](const ::testing::TestParamInfo<ScreenTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quadratic::testing
