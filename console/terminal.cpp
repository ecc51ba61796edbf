#include "console/terminal.h"

#include <unistd.h>

#ifdef ZENV87_LINE_EDITING
#include <histedit.h>
#endif

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string_view>

#include "console/console.h"

namespace zenv87 {

namespace {

// Where the text of the cursor's screen line starts in `text`: after its last line break,
// carriage return or form feed (npos when there is none).
std::size_t line_start(std::string_view text) {
  const std::size_t p = text.find_last_of("\n\r\f");
  return p == std::string_view::npos ? p : p + 1;
}

}  // namespace

ScreenOutput::ScreenOutput(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

ScreenOutput::~ScreenOutput() { write_buffer(); }

std::string ScreenOutput::current_line() const {
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  const std::size_t start = line_start(pending);
  if (start == std::string_view::npos) return line_before_buffer_ + std::string(pending);
  return std::string(pending.substr(start));
}

void ScreenOutput::cursor_at_line_start() {
  write_buffer();
  line_before_buffer_.clear();
}

bool ScreenOutput::write_buffer() {
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (error_ != 0) return false;
  const std::size_t start = line_start(pending);
  if (start == std::string_view::npos) {
    line_before_buffer_ += pending;
  } else {
    line_before_buffer_.assign(pending.substr(start));
  }
  std::size_t done = 0;
  while (done < pending.size()) {
    const ssize_t n = ::write(fd_, pending.data() + done, pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

ScreenOutput::int_type ScreenOutput::overflow(int_type c) {
  if (!write_buffer()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int ScreenOutput::sync() { return write_buffer() ? 0 : -1; }

#ifdef ZENV87_LINE_EDITING

LineEditor::LineEditor(std::FILE* in, std::FILE* out, ScreenOutput& screen)
    : out_(out), screen_(screen) {
  // The screen is written in UTF-8; libedit measures the prompt and the typed characters in
  // the same encoding.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
  editor_ = el_init("zenv87", in, out, stderr);
  history_ = history_init();
  HistEvent event;
  history(history_, &event, H_SETSIZE, 1000);
  history(history_, &event, H_SETUNIQUE, 1);  // an answer repeated at once is kept once
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_PROMPT, &LineEditor::prompt_of);
  el_set(editor_, EL_EDITOR, "emacs");
  el_set(editor_, EL_SIGNAL, 1);
  el_set(editor_, EL_HIST, history, history_);
  el_source(editor_, nullptr);  // the user's ~/.editrc (or $EDITRC), as libedit programs do
}

LineEditor::~LineEditor() {
  el_end(editor_);
  history_end(history_);
}

char* LineEditor::prompt_of(editline* editor) {
  void* data = nullptr;
  el_get(editor, EL_CLIENTDATA, &data);
  return static_cast<LineEditor*>(data)->prompt_.data();
}

LineEditor::int_type LineEditor::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (screen_.pubsync() != 0) return traits_type::eof();
  // The console has written its prompt already; libedit writes it again from the start of the
  // line, over itself, and keeps it when it redraws the line.
  prompt_ = screen_.current_line();
  std::fputc('\r', out_);
  std::fflush(out_);
  int count = 0;
  const char* text = el_gets(editor_, &count);
  if (text == nullptr || count <= 0) return traits_type::eof();  // Ctrl-D or end of input
  screen_.cursor_at_line_start();  // libedit has echoed the line break
  // The answer is what the console would read of the line: at most its first kAnswerBytes
  // characters, kept (and remembered in the history) without the rest.
  std::string_view answer(text, static_cast<std::size_t>(count));
  if (answer.ends_with('\n')) answer.remove_suffix(1);
  if (answer.size() > kAnswerBytes) answer = answer.substr(0, kAnswerBytes);
  line_.assign(answer);
  if (answer.find_first_not_of(" \t") != std::string_view::npos) {
    HistEvent event;
    history(history_, &event, H_ENTER, line_.c_str());
  }
  line_ += '\n';
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(*gptr());
}

bool line_editing_wanted() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

#else  // built without libedit: input is read as it comes, and no LineEditor is ever made

LineEditor::LineEditor(std::FILE* /*in*/, std::FILE* out, ScreenOutput& screen)
    : out_(out), screen_(screen) {}

LineEditor::~LineEditor() = default;

char* LineEditor::prompt_of(editline* /*editor*/) { return nullptr; }

LineEditor::int_type LineEditor::underflow() { return traits_type::eof(); }

bool line_editing_wanted() { return false; }

#endif

}  // namespace zenv87
