#pragma once
// The console on a real terminal, through ncursesw.

#include <memory>
#include <string>

#include "platform/console.h"

namespace purlane {

class TerminalConsole : public Console {
 public:
  // Sets up the terminal; on failure (not a terminal, unknown TERM) returns
  // nothing and leaves a one-line reason in `error`, with the terminal untouched.
  static std::unique_ptr<TerminalConsole> Open(std::string& error);
  // Restores the terminal.
  ~TerminalConsole() override;
};

}  // namespace purlane
