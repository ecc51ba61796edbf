// The almanac at a terminal: the real executable runs on a pseudo-terminal and is typed at,
// key by key, as a person would, with line editing and the history of the run's answers (or,
// built without libedit, with the terminal's own reading of whole lines).
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/program_runner.h"

namespace {

using zenv87::program_test::count_of;

constexpr std::string_view kBackspace = "\x7f";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kLeft = "\x1b[D";
constexpr std::string_view kCtrlD = "\x04";

// The executable started on a pseudo-terminal; all it writes is collected.
class TerminalSession {
 public:
  TerminalSession() {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm", 1);
      setenv("EDITRC", "/dev/null", 1);  // no key bindings of the user running the tests
      execl(ZENV87_EXECUTABLE, "zenv87", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TerminalSession() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool started() const { return pid_ > 0; }

  // Types keys once libedit is reading the answer to `prompt`: it writes the prompt again after
  // a carriage return, then puts the terminal in its editing mode (keys typed before that would
  // meet the terminal's own line editing: Backspace and Ctrl-D would act there).
  void answer(std::string_view prompt, std::string_view keys) {
    ASSERT_TRUE(wait_for(std::string("\r").append(prompt)))
        << "never shown: " << prompt << "\nscreen:\n"
        << output_;
    ASSERT_TRUE(wait_for_editing_mode());
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Waits (10 s at most) until the terminal no longer reads whole lines itself.
  bool wait_for_editing_mode() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      termios mode{};
      if (tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ICANON) == 0) return true;
      if (std::chrono::steady_clock::now() > deadline || !read_some(1)) return false;
    }
  }

  // Types keys once the screen has shown `text` (searched after what was waited for before).
  void after(std::string_view text, std::string_view keys) {
    ASSERT_TRUE(wait_for(text)) << "never shown: " << text << "\nscreen:\n" << output_;
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads until `text` is shown after what was waited for before (false after 10 s or at the
  // end).
  bool wait_for(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::size_t p = output_.find(text, seen_);
      if (p != std::string::npos) {
        seen_ = p + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > deadline || !read_some(100)) return false;
    }
  }

  // Reads to the end of the program and returns its exit status (-1 when it did not end
  // within 10 s, or not by exit).
  int exit_status() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (read_some(100)) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
    }
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

  // Reads until the line the cursor is on shows `text` (false after 10 s or at the end).
  bool wait_for_line(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (cursor_line() != text) {
      if (std::chrono::steady_clock::now() > deadline || !read_some(100)) return false;
    }
    return true;
  }

  const std::string& output() const { return output_; }

  // The screen line the cursor is on, as a terminal shows it after all output so far (line
  // breaks, carriage returns, backspaces and the cursor and erase sequences of libedit).
  std::string cursor_line() const {
    std::string line;
    std::size_t column = 0;
    for (std::size_t i = 0; i < output_.size(); ++i) {
      const char c = output_[i];
      if (c == '\n') {
        line.clear();
        column = 0;
      } else if (c == '\r') {
        column = 0;
      } else if (c == '\b') {
        if (column > 0) --column;
      } else if (c == '\x1b' && i + 1 < output_.size() && output_[i + 1] == '[') {
        std::size_t j = i + 2;
        std::size_t n = 0;
        bool has_number = false;
        while (j < output_.size() && output_[j] >= '0' && output_[j] <= '9') {
          n = n * 10 + static_cast<std::size_t>(output_[j] - '0');
          has_number = true;
          ++j;
        }
        if (j >= output_.size()) break;
        if (!has_number) n = 1;
        switch (output_[j]) {
          case 'G': column = n - 1; break;                              // to column n
          case 'C': column += n; break;                                 // forward
          case 'D': column = column > n ? column - n : 0; break;        // back
          case 'K': line.resize(std::min(line.size(), column)); break;  // erase to the end
          case 'P':                                                     // delete characters
            if (column < line.size()) line.erase(column, n);
            break;
          case '@':  // insert blanks
            if (column < line.size()) line.insert(column, n, ' ');
            break;
          default: break;
        }
        i = j;
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        if (line.size() <= column) line.resize(column + 1, ' ');
        line[column++] = c;
      }
    }
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
  }

 private:
  // Waits up to `milliseconds` for output; false at the end of the program's output.
  bool read_some(int milliseconds) {
    pollfd p{master_, POLLIN, 0};
    const int ready = poll(&p, 1, milliseconds);
    if (ready == 0) return true;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO once the program has closed the terminal
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = -1;
  std::string output_;
  std::size_t seen_ = 0;  // output_ up to here has been waited for
};

constexpr std::string_view kMenuPrompt = "Enter selection: ";
constexpr std::string_view kSetDefaults = "* * Set Defaults * *";
constexpr std::string_view kConfirm = "OK? [Yes / No]: ";
constexpr std::string_view kTermination = "Stop - Program terminated.";

#ifdef ZENV87_LINE_EDITING
constexpr bool kLineEditing = true;
#else
constexpr bool kLineEditing = false;
#endif

// The tests of line editing, skipped in a build without libedit.
class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kLineEditing) {
      GTEST_SKIP() << "built without line editing (libedit not found when the build was "
                      "configured, or ZENV87_LINE_EDITING=OFF; Debian's libedit-dev brings it)";
    }
  }
};

TEST_F(Terminal, BackspaceArrowKeysAndHistoryEditTheAnswers) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  // "Q" rubbed out and replaced: the menu selection is 8, Set defaults.
  session.answer(kMenuPrompt, std::string("Q") + std::string(kBackspace) + "8\r");
  // "YS", the cursor one place left, "E" inserted: "YES" confirms and returns to the menu.
  session.answer(kConfirm, std::string("YS") + std::string(kLeft) + "E\r");
  // Up twice goes back past "YES" to "8": Set defaults again.
  session.answer(kMenuPrompt, std::string(kUp) + std::string(kUp) + "\r");
  // The history is now 8, YES, 8: up twice recalls "YES".
  session.answer(kConfirm, std::string(kUp) + std::string(kUp) + "\r");
  session.answer(kMenuPrompt, kCtrlD);
  EXPECT_EQ(session.exit_status(), 0);
  EXPECT_EQ(count_of(session.output(), std::string(kSetDefaults)), 2u);
  EXPECT_EQ(count_of(session.output(), std::string(kMenuPrompt)), 6u);  // each shown twice
  EXPECT_EQ(count_of(session.output(), std::string(kTermination)), 1u);
}

TEST_F(Terminal, AnEditedAnswerIsShownBehindItsPrompt) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  session.answer(kMenuPrompt, "8X");
  ASSERT_TRUE(session.wait_for_line("Enter selection: 8X"));
  session.after("", kBackspace);
  ASSERT_TRUE(session.wait_for_line("Enter selection: 8"));
  session.after("", std::string(kLeft) + "S");
  ASSERT_TRUE(session.wait_for_line("Enter selection: S8"));
  session.after("", std::string(kBackspace) + "\r");
  session.answer(kConfirm, "Y\r");
  session.answer(kMenuPrompt, "Q\r");
  EXPECT_EQ(session.exit_status(), 0);
  EXPECT_EQ(count_of(session.output(), std::string(kSetDefaults)), 1u);
  EXPECT_EQ(count_of(session.output(), std::string(kTermination)), 1u);
}

TEST_F(Terminal, AnAnswerGoingOnOnTheNextLineStartsThereWithoutAPrompt) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  session.answer(kMenuPrompt, "3\r");  // Sidereal times: date, interval, lines, longitude
  session.answer("      longitude            [", "870101\r");
  // The rest of the values, on a line of their own: libedit reads it with an empty prompt.
  ASSERT_TRUE(session.wait_for("870101\r\n"));
  session.answer("", ",1");
  ASSERT_TRUE(session.wait_for_line(",1"));
  session.after("", ",2/");
  ASSERT_TRUE(session.wait_for_line(",1,2/"));
  session.after("", "\r");
  session.answer("          Options:", "Q\r");
  EXPECT_EQ(session.exit_status(), 0);
  EXPECT_EQ(count_of(session.output(), "Julian Date"), 1u);
  EXPECT_EQ(count_of(session.output(), "2446797.50000"), 1u);  // two lines, one day apart
  EXPECT_EQ(count_of(session.output(), "2446798.50000"), 0u);
  EXPECT_EQ(count_of(session.output(), std::string(kTermination)), 1u);
}

TEST_F(Terminal, CtrlDAtACommandPromptEndsTheRunLikeTheEndOfAScript) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  session.answer(kMenuPrompt, "1\r");
  session.answer(kMenuPrompt, "1\r");  // the coordinate menu: apparent places
  session.answer("Enter object name: ", kCtrlD);
  EXPECT_EQ(session.exit_status(), 0);
  EXPECT_EQ(count_of(session.output(), std::string(kTermination)), 1u);
}

// Built without libedit, a terminal is read as a script is: the terminal itself echoes each
// line typed and hands it over whole.
TEST(PlainTerminal, AnswersAreReadAsWholeLinesWithoutLibedit) {
  if (kLineEditing) GTEST_SKIP() << "built with line editing (the Terminal tests cover it)";
  TerminalSession session;
  ASSERT_TRUE(session.started());
  session.after(kMenuPrompt, "8\r");
  session.after(kConfirm, "Y\r");
  session.after(kMenuPrompt, "Q\r");
  EXPECT_EQ(session.exit_status(), 0);
  EXPECT_EQ(count_of(session.output(), std::string(kSetDefaults)), 1u);
  EXPECT_EQ(count_of(session.output(), "Enter selection: 8\r\n"), 1u);  // the terminal's echo
  EXPECT_EQ(count_of(session.output(), std::string(kTermination)), 1u);
}

}  // namespace
