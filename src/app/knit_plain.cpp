#include "app/knit_plain.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "app/knit_controller.h"
#include "app/knit_state.h"
#include "platform/key_map.h"
#include "screen/primitives.h"
#include "writer/document_text.h"

namespace purlane {
namespace {

// What the keyboard's bytes mean, with the line's own: a line end is Enter, q
// leaves, and so does an Esc at the end of a line.
std::optional<KeyRead> PlainKeyOf(const KeyMap& map, std::string_view input, MoreBytes more) {
  if (input[0] == 'q' || input[0] == 'Q') return KeyRead{PlainKey(Key::Esc), 1};
  if (input[0] == Key::Esc && input.size() > 1 && (input[1] == '\n' || input[1] == '\r'))
    return KeyRead{PlainKey(Key::Esc), 1};
  return map.First(input, more);
}

}  // namespace

std::string DescriptorKeys::More() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
}

std::string StreamKeys::More() {
  char buffer[4096];
  std::streamsize n = in_.readsome(buffer, sizeof buffer);
  if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
  const int c = in_.get();
  if (c == std::char_traits<char>::eof()) return {};
  std::string bytes(1, static_cast<char>(c));
  n = in_.readsome(buffer, sizeof buffer);
  if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

KnitPlainEnd RunKnitPlain(PlainKeys& keys, std::ostream& out, std::ostream& errors, Files& files,
                          KnitAlongSession& session) {
  KnitPlainEnd end;
  switch (session.Opening) {
    case KnitOpening::AsSaved: break;
    case KnitOpening::Changed:
      end.Status = Outcome::Failure(
          "the figures of this garment have changed since your place was saved (" + session.Where +
          "), so its rows no longer mean the same; the file " + Printable(session.Path) +
          " is left as it is. " + Capitalised(kStartOver) + ".");
      return end;
    case KnitOpening::Damaged:
      end.Status = Outcome::Failure(session.Where + " It is left as it is: " + kStartOver + ".");
      return end;
  }
  KnitAlong k(session);
  const auto outputFailed = [&end] {
    end.OutputFailed = true;
    end.Status = Outcome::Failure("Cannot write the knit-along to standard output.");
    return end;
  };
  if (k.Finished()) {
    out << "The garment is finished: every piece is knitted. " << Capitalised(kStartOver) << ".\n";
    return out.flush() ? end : outputFailed();
  }
  const auto line = [&](bool ring) {
    out << (ring ? "\a" : "") << PlaceLine(k.Piece(), k.Place()) << "\n";
  };
  const auto heading = [&] {
    out << "== " << k.Heading() << " ==\n";
    if (!k.Piece().Note.empty()) out << "  " << k.Piece().Note << "\n";
  };
  std::string told;
  const auto save = [&] {
    (void)k.Save(files);
    if (k.SaveTrouble() != told && !k.SaveTrouble().empty())
      errors << "purlane: " << k.SaveTrouble() << "\n";
    told = k.SaveTrouble();
  };
  heading();
  line(k.Asking() && k.Bell());
  // The place the lines last reached, kept when they stop reaching anyone.
  KnitProgress shown = session.Progress;
  if (!out.flush()) return outputFailed();

  const KeyMap map;
  std::string input;
  bool over = false;
  bool inputEnded = false;
  while (!over) {
    const std::string more = keys.More();
    inputEnded = more.empty();
    input += more;
    std::size_t at = 0;
    while (!over && at < input.size()) {
      const std::optional<KeyRead> read =
          PlainKeyOf(map, std::string_view(input).substr(at),
                     inputEnded ? MoreBytes::WillNotCome : MoreBytes::MayCome);
      if (!read) break;  // the rest of a key is on its way
      at += read->Length;
      const KnitKey what = KeyOf(read->Key);
      if (what == KnitKey::Help) {
        for (const char* help : kKnitHelpLines) out << help << "\n";
        continue;
      }
      const KnitPlace before = k.Place();
      const KnitStep step = k.Take(what, read->Key.Char);
      if (step.Leaves) {
        over = true;
        out << "  Your place: " << k.Where() << "\n";
        break;
      }
      if (!step.Message.empty() && !step.Finished) out << "  " << step.Message << "\n";
      if (step.NewPart) {
        heading();
        line(step.Rings);
      } else if (step.Moved && before.Row == k.Place().Row && k.Place().Confirmed) {
        out << "  done: " << k.AfterThisRow() << "\n";
      } else if (step.Moved) {
        line(step.Rings);
      } else if (step.Beeps) {
        out << "\a";
      }
      if (step.Finished) {
        out << "  " << step.Message << "\n";
        over = true;
      }
      if (!out) break;
    }
    input.erase(0, at);
    if (inputEnded && !over) {
      out << "  Your place: " << k.Where() << "\n";
      over = true;
    }
    // The keys that have come are used up: the place is saved before waiting.
    if (!out.flush()) {
      session.Progress = shown;
      save();
      return outputFailed();
    }
    shown = session.Progress;
    save();
  }
  // The trouble itself was told as it came.
  if (!k.SaveTrouble().empty()) end.Status = Outcome::Failure("Your place was not saved.");
  return end;
}

}  // namespace purlane
